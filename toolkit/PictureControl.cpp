#include "toolkit/PictureControl.h"

#include <QImageReader>
#include <QPainter>

namespace toolkit {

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

bool PictureControl::LoadPicture(const QString& path, QString* error) {
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull()) {
        if (error)
            *error = QStringLiteral("无法读取图片文件 %1：%2").arg(path, reader.errorString());
        return false;
    }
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
