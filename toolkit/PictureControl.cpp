#include "toolkit/PictureControl.h"

#include "platform/AtomicFile.h"
#include "toolkit/PictureCompleteness.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPaintEngine>
#include <QPainter>

namespace toolkit {

namespace {

QString notAPicture(const QString& path) {
    return QStringLiteral("文件 %1 不是可识别的图片（JPEG、PNG、位图或 GIF）。").arg(path);
}

// The formats a photo may come in, as the reader names them when it recognises a file by its content.
bool acceptedFormat(const QByteArray& format) {
    return format == "jpeg" || format == "png" || format == "bmp" || format == "gif";
}

bool tooLarge(const QSize& size) {
    return qint64(size.width()) * size.height() > PictureControl::MaxPicturePixels;
}

QString tooLargeText(const QString& path, const QSize& size) {
    return QStringLiteral("图片 %1 过大（%2×%3 像素），请使用不超过 %4 万像素的图片。")
        .arg(path)
        .arg(size.width())
        .arg(size.height())
        .arg(PictureControl::MaxPicturePixels / 10'000);
}

bool refuse(QString* error, const QString& why) {
    if (error)
        *error = why;
    return false;
}

// Opens the picture (a file, or bytes in a buffer; `path` names it in the messages) and checks what
// can be checked before decoding; on success the reader stands at its start with its format set. The
// pixel limit holds for the picture as it is to come out: scaled down to `bounds` when they are valid.
bool inspect(QIODevice& file, const QString& path, QImageReader& reader, QString* error,
             const QSize& bounds) {
    if (!file.open(QIODevice::ReadOnly))
        return refuse(error, QStringLiteral("无法打开图片文件 %1：%2").arg(path, file.errorString()));
    if (file.size() == 0)
        return refuse(error, QStringLiteral("图片文件 %1 是空文件。").arg(path));

    reader.setDevice(&file);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        return refuse(error, notAPicture(path));
    const QByteArray format = reader.format();
    if (!acceptedFormat(format))
        return refuse(error, notAPicture(path));
    // The size the header announces, as it is to come out; decode() checks the decoded picture again,
    // since a header may announce less than the picture decodes to. A larger picture that is decoded
    // whole before it is scaled is limited by the decoder's own allocation limit.
    if (const QSize size = reader.size(); tooLarge(PictureControl::FittedSize(size, bounds)))
        return refuse(error, tooLargeText(path, size));
    const PictureCompleteness completeness = format == "jpeg"  ? jpegCompleteness(file)
                                             : format == "png" ? pngCompleteness(file)
                                             : format == "bmp" ? bitmapCompleteness(file)
                                                               : gifCompleteness(file);
    if (completeness == PictureCompleteness::Malformed)
        return refuse(error, notAPicture(path));
    if (completeness == PictureCompleteness::Truncated)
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

void PictureControl::setKeepProportions(bool keep) {
    keepProportions_ = keep;
    update();
}

QRect PictureControl::DrawnRect() const {
    if (!HasPicture())
        return QRect();
    if (!stretch_)
        return QRect(QPoint(0, 0), picture_.size());
    if (!keepProportions_)
        return rect();
    const QSize drawn = picture_.size().scaled(size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - drawn.width()) / 2, (height() - drawn.height()) / 2), drawn);
}

void PictureControl::setBorder(bool border) {
    border_ = border;
    update();
}

bool PictureControl::CheckPicture(const QString& path, QString* error) {
    QFile file(path);
    QImageReader reader;
    return inspect(file, path, reader, error, QSize());
}

QSize PictureControl::FittedSize(const QSize& picture, const QSize& bounds) {
    if (!bounds.isValid() || picture.isEmpty())
        return picture;
    const QSize box = picture.width() > picture.height() ? bounds.transposed() : bounds;
    if (picture.width() <= box.width() && picture.height() <= box.height())
        return picture;
    // The limiting side takes the box's length, the other its proportional length, rounded.
    const qint64 width = picture.width(), height = picture.height();
    if (width * box.height() > height * box.width())
        return QSize(box.width(), qMax<qint64>(1, (2 * height * box.width() + width) / (2 * width)));
    return QSize(qMax<qint64>(1, (2 * width * box.height() + height) / (2 * height)), box.height());
}

namespace {

QImage decode(QIODevice& device, const QString& path, QString* error, const QSize& bounds) {
    QImageReader reader;
    if (!inspect(device, path, reader, error, bounds))
        return QImage();
    // A reader that scales while it decodes (a JPEG decoder then skips most of the work) is given the
    // fitted size, before any turn the picture asks for: the box turns with the picture, so the turned
    // picture fits the turned box. Other pictures are decoded whole and scaled from their decoded size.
    if (reader.supportsOption(QImageIOHandler::ScaledSize)) {
        const QSize stored = reader.size();
        const QSize fitted = PictureControl::FittedSize(stored, bounds);
        if (fitted != stored)
            reader.setScaledSize(fitted);
    }
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull()) {
        refuse(error, QStringLiteral("无法读取图片文件 %1：%2").arg(path, reader.errorString()));
        return QImage();
    }
    // The limit holds for the picture as it comes out, whatever its header announced: a GIF whose
    // screen is far wider than its first image is announced at that image's size and decoded at the
    // screen's.
    const QSize fitted = PictureControl::FittedSize(image.size(), bounds);
    if (tooLarge(fitted)) {
        refuse(error, tooLargeText(path, image.size()));
        return QImage();
    }
    if (fitted != image.size())
        image = image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace

QImage PictureControl::ReadPicture(const QString& path, QString* error, const QSize& bounds) {
    QFile file(path);
    return decode(file, path, error, bounds);
}

QImage PictureControl::ReadPicture(const QByteArray& bytes, const QString& what, QString* error) {
    QBuffer buffer;
    buffer.setData(bytes); // shares the bytes, no copy
    return decode(buffer, what, error, QSize());
}

bool PictureControl::LoadPicture(const QString& path, QString* error, const QSize& bounds) {
    return takePicture(ReadPicture(path, error, bounds));
}

bool PictureControl::LoadPicture(const QByteArray& bytes, const QString& what, QString* error) {
    return takePicture(ReadPicture(bytes, what, error));
}

bool PictureControl::takePicture(const QImage& image) {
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
    QByteArray bitmap;
    QBuffer buffer(&bitmap);
    if (!buffer.open(QIODevice::WriteOnly) || !picture_.save(&buffer, "BMP"))
        return refuse(error, QStringLiteral("无法把图片转换为位图。"));
    QString why;
    if (!platform::AtomicFile::writeWhole(path, bitmap, &why))
        return refuse(error, QStringLiteral("无法写入图片文件 %1：%2").arg(path, why));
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
        const QRect drawn = DrawnRect();
        if (stretch_ && (engine == QPaintEngine::Raster || engine == QPaintEngine::OpenGL2))
            painter.drawImage(drawn, picture_); // the screen
        else if (stretch_ && engine == QPaintEngine::Picture)
            painter.drawImage(drawn, scaledCopy(size()));
        else if (stretch_)
            painter.drawImage(drawn, PaperPicture());
        else
            painter.drawImage(drawn.topLeft(), picture_);
    }
    if (border_) {
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

} // namespace toolkit
