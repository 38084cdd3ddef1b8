#include "toolkit/PictureControl.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>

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
    qint64 position = 0;
    bool previousWasFF = false;
    QByteArray block(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 got = file.read(block.data(), block.size());
        if (got < 0)
            return false;
        if (got == 0)
            break;
        for (qint64 i = 0; i < got; ++i, ++position) {
            const auto byte = static_cast<unsigned char>(block[i]);
            if (previousWasFF && byte == 0xDA)
                lastScan = position;
            else if (previousWasFF && byte == 0xD9)
                lastEnd = position;
            previousWasFF = byte == 0xFF;
        }
    }
    return lastScan >= 0 && lastEnd > lastScan;
}

QImage refuse(QString* error, const QString& why) {
    if (error)
        *error = why;
    return QImage();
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

QImage PictureControl::ReadPicture(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(error, QStringLiteral("无法打开图片文件 %1：%2").arg(path, file.errorString()));
    if (file.size() == 0)
        return refuse(error, QStringLiteral("图片文件 %1 是空文件。").arg(path));

    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    if (!reader.canRead())
        return refuse(error, QStringLiteral("文件 %1 不是可识别的图片（JPEG、位图或 GIF）。").arg(path));
    const QByteArray format = reader.format();
    const QSize size = reader.size();
    if (qint64(size.width()) * size.height() > MaxPicturePixels)
        return refuse(error, QStringLiteral("图片 %1 过大（%2×%3 像素），请使用不超过 %4 万像素的图片。")
                                 .arg(path)
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(MaxPicturePixels / 10'000));
    if (format == "jpeg") {
        if (!jpegIsComplete(file))
            return refuse(error, QStringLiteral("图片文件 %1 不完整（JPEG 数据被截断）。").arg(path));
        file.seek(0);
        reader.setDevice(&file); // starts the reader afresh after the scan
        reader.setFormat(format);
    }

    QImage image = reader.read();
    if (image.isNull())
        return refuse(error, QStringLiteral("无法读取图片文件 %1：%2").arg(path, reader.errorString()));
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
