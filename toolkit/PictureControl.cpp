#include "toolkit/PictureControl.h"

#include <QFile>
#include <QImageReader>
#include <QPaintEngine>
#include <QPainter>
#include <QtEndian>
#include <cstring>

namespace toolkit {

namespace {

// Walks a JPEG's segments from the start-of-image marker: every segment by its length (so an
// embedded thumbnail is skipped whole), the coded data after each start of scan up to the next
// marker. Complete when the end-of-image marker is reached; whatever follows it is left alone.
bool jpegSegmentsComplete(const uchar* at, const uchar* const end) {
    if (end - at < 4 || at[0] != 0xFF || at[1] != 0xD8)
        return false;
    at += 2;
    for (;;) {
        if (at >= end || *at != 0xFF)
            return false;
        while (at < end && *at == 0xFF) // fill bytes before a marker
            ++at;
        if (at >= end)
            return false;
        const uchar marker = *at++;
        if (marker == 0xD9)
            return true;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) // markers without a segment
            continue;
        if (end - at < 2)
            return false;
        const int length = (at[0] << 8) | at[1];
        if (length < 2 || end - at < length)
            return false;
        at += length;
        if (marker != 0xDA)
            continue;
        // Coded data: an FF is a stuffed byte (FF 00), a restart marker or the next marker.
        for (;;) {
            at = static_cast<const uchar*>(std::memchr(at, 0xFF, size_t(end - at)));
            if (!at || end - at < 2)
                return false;
            const uchar next = at[1];
            if (next == 0x00 || (next >= 0xD0 && next <= 0xD7))
                at += 2;
            else if (next == 0xFF)
                at += 1;
            else
                break;
        }
    }
}

bool jpegIsComplete(QFile& file) {
    const qint64 size = file.size();
    const uchar* data = file.map(0, size);
    if (data) {
        const bool complete = jpegSegmentsComplete(data, data + size);
        file.unmap(const_cast<uchar*>(data));
        return complete;
    }
    // A file that cannot be mapped is read whole.
    if (!file.seek(0))
        return false;
    const QByteArray bytes = file.readAll();
    const auto* begin = reinterpret_cast<const uchar*>(bytes.constData());
    return jpegSegmentsComplete(begin, begin + bytes.size());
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

void PictureControl::setPicture(const QImage& picture) {
    picture_ = picture;
    scaledCopies_ = {};
    update();
}

void PictureControl::ClearPicture() {
    picture_ = QImage();
    scaledCopies_ = {};
    update();
}

void PictureControl::setStretch(bool stretch) {
    stretch_ = stretch;
    update();
}

void PictureControl::setBorder(bool border) {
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
    setPicture(image);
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

const QImage& PictureControl::scaledCopy(const QSize& finest) const {
    if (picture_.width() <= finest.width() && picture_.height() <= finest.height())
        return picture_;
    const QSize size = finest.boundedTo(picture_.size()); // never larger than the picture
    if (scaledCopies_[0].size() != size) {
        std::swap(scaledCopies_[0], scaledCopies_[1]);
        if (scaledCopies_[0].size() != size)
            scaledCopies_[0] = picture_.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return scaledCopies_[0];
}

const QImage& PictureControl::PaperPicture() const {
    return scaledCopy(size() * PrintDotsPerInch / 96); // the control's pixels are 1/96 inch
}

void PictureControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (HasPicture()) {
        const QPaintEngine::Type engine = painter.paintEngine()->type();
        if (stretch_ && (engine == QPaintEngine::Raster || engine == QPaintEngine::OpenGL2))
            painter.drawImage(rect(), picture_); // the screen
        else if (stretch_ && engine == QPaintEngine::Picture)
            painter.drawImage(rect(), scaledCopy(size()));
        else if (stretch_)
            painter.drawImage(rect(), PaperPicture());
        else
            painter.drawImage(QPoint(0, 0), picture_);
    }
    if (border_) {
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

} // namespace toolkit
