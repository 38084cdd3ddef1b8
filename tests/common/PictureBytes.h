#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>

namespace testsupport {

// `image` encoded in `format` ("BMP", "JPG", ...): the bytes a file of that format would hold, as a
// stored photo holds them; empty when Qt cannot write the format.
inline QByteArray pictureBytes(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace testsupport
