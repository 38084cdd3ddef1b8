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

// A picture of `size` in one colour, encoded in `format`: a photo whose content is easy to tell apart.
inline QByteArray solidPictureBytes(QSize size, QColor colour, const char* format = "JPG") {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return pictureBytes(image, format);
}

// A GIF of 28 bytes: a logical screen of `width` × `height` pixels without colours, holding one empty
// image (0 × 0 at the top left). When the screen is more than ten times as wide as the image and wider
// than 2,000 pixels, Qt's reader announces the image's width with the screen's height (0 × height) and
// decodes the whole screen.
inline QByteArray wideScreenGif(quint16 width, quint16 height) {
    const auto twoBytes = [](quint16 value) {
        return QByteArray(1, char(value & 0xFF)) + QByteArray(1, char(value >> 8));
    };
    return QByteArray("GIF89a") + twoBytes(width) + twoBytes(height) + QByteArray(3, '\0') // screen
           + ',' + QByteArray(9, '\0')                                                     // the image
           + QByteArray::fromHex("02014400") + ';'; // code size 2, one block of one byte, trailer
}

} // namespace testsupport
