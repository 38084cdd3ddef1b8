#include "toolkit/PictureControl.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>
#include <cstring>

namespace toolkit {

namespace {

// A JPEG is complete when its end-of-image marker (FF D9) follows the start of its last scan
// (FF DA). Scan data never holds an unescaped FF, so a file cut inside a scan has no marker after
// it; the end marker of an embedded thumbnail lies before the main image's scans.
bool jpegIsComplete(QFile& file) {
    if (!file.seek(0))
        return false;
    qint64 lastScan = -1;
    qint64 lastEnd = -1;
    const auto noteMarker = [&](uchar marker, qint64 at) {
        if (marker == 0xDA)
            lastScan = at;
        else if (marker == 0xD9)
            lastEnd = at;
    };
    bool previousWasFF = false; // the block before ended in FF
    QByteArray block(256 * 1024, Qt::Uninitialized);
    qint64 blockStart = 0;
    for (qint64 got; (got = file.read(block.data(), block.size())) > 0; blockStart += got) {
        const char* const begin = block.constData();
        const char* const end = begin + got;
        if (previousWasFF)
            noteMarker(uchar(*begin), blockStart);
        for (const char* ff = begin;
             (ff = static_cast<const char*>(std::memchr(ff, 0xFF, size_t(end - ff))));) {
            if (++ff == end)
                break;
            noteMarker(uchar(*ff), blockStart + (ff - begin));
        }
        previousWasFF = uchar(end[-1]) == 0xFF;
    }
    return lastScan >= 0 && lastEnd > lastScan;
}

qint32 littleEndian32(const QByteArray& bytes, int at) {
    return qFromLittleEndian<qint32>(bytes.constData() + at);
}

// An uncompressed bitmap is complete when the file holds every pixel row that its header announces.
// Other bitmaps (run-length coded, old headers) are left to the reader.
bool bitmapIsComplete(QFile& file) {
    if (!file.seek(0))
        return false;
    const QByteArray header = file.read(34);
    if (header.size() < 34 || littleEndian32(header, 14) < 40)
        return true;
    const qint64 pixelsAt = quint32(littleEndian32(header, 10));
    const qint64 width = littleEndian32(header, 18);
    const qint64 height = qAbs(qint64(littleEndian32(header, 22)));
    const qint64 bitsPerPixel = qFromLittleEndian<quint16>(header.constData() + 28);
    const qint32 compression = littleEndian32(header, 30);
    if (compression != 0 && compression != 3) // BI_RGB, BI_BITFIELDS
        return true;
    const qint64 rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    return file.size() >= pixelsAt + height * rowBytes;
}

bool refuse(QString* error, const QString& why) {
    if (error)
        *error = why;
    return false;
}

// Opens the picture file and checks what can be checked before decoding; on success the reader
// stands at the start of the file with its format set.
bool inspect(QFile& file, QImageReader& reader, QString* error) {
    const QString path = file.fileName();
    if (!file.open(QIODevice::ReadOnly))
        return refuse(error, QStringLiteral("无法打开图片文件 %1：%2").arg(path, file.errorString()));
    if (file.size() == 0)
        return refuse(error, QStringLiteral("图片文件 %1 是空文件。").arg(path));

    reader.setDevice(&file);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        return refuse(error, QStringLiteral("文件 %1 不是可识别的图片（JPEG、位图或 GIF）。").arg(path));
    const QByteArray format = reader.format();
    const QSize size = reader.size();
    if (qint64(size.width()) * size.height() > PictureControl::MaxPicturePixels)
        return refuse(error, QStringLiteral("图片 %1 过大（%2×%3 像素），请使用不超过 %4 万像素的图片。")
                                 .arg(path)
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(PictureControl::MaxPicturePixels / 10'000));
    if ((format == "jpeg" && !jpegIsComplete(file)) || (format == "bmp" && !bitmapIsComplete(file)))
        return refuse(error, QStringLiteral("图片文件 %1 不完整（文件被截断）。").arg(path));

    file.seek(0);
    reader.setDevice(&file); // starts the reader afresh after the checks
    reader.setFormat(format);
    return true;
}

} // namespace

PictureControl::PictureControl(QWidget* parent) : QWidget(parent) {}

void PictureControl::SetPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void PictureControl::ClearPicture() {
    picture_ = QImage();
    update();
}

void PictureControl::SetStretch(bool stretch) {
    stretch_ = stretch;
    update();
}

void PictureControl::SetBorder(bool border) {
    border_ = border;
    update();
}

bool PictureControl::CheckPicture(const QString& path, QString* error) {
    QFile file(path);
    QImageReader reader;
    return inspect(file, reader, error);
}

QImage PictureControl::ReadPicture(const QString& path, QString* error) {
    QFile file(path);
    QImageReader reader;
    if (!inspect(file, reader, error))
        return QImage();
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        refuse(error, QStringLiteral("无法读取图片文件 %1：%2").arg(path, reader.errorString()));
    return image;
}

bool PictureControl::LoadPicture(const QString& path, QString* error) {
    QImage image = ReadPicture(path, error);
    if (image.isNull())
        return false;
    SetPicture(image);
    return true;
}

bool PictureControl::SavePicture(const QString& path, QString* error) const {
    if (!HasPicture()) {
        if (error)
            *error = QStringLiteral("没有可保存的图片。");
        return false;
    }
    if (!picture_.save(path, "BMP")) {
        if (error)
            *error = QStringLiteral("无法写入图片文件 %1。").arg(path);
        return false;
    }
    return true;
}

void PictureControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (HasPicture()) {
        if (stretch_)
            painter.drawImage(rect(), picture_);
        else
            painter.drawImage(QPoint(0, 0), picture_);
    }
    if (border_) {
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

} // namespace toolkit
