#include "toolkit/PictureBox.h"

#include <QPainter>

namespace toolkit {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

void PictureBox::setBackColor(const QColor& color) {
    backColor_ = color;
    update();
}

void PictureBox::setBorder(bool border) {
    border_ = border;
    update();
}

void PictureBox::setPicture(const QPicture& picture) {
    picture_ = picture;
    update();
}

void PictureBox::setPicture(const QImage& image) {
    setPicture(Recording(image));
}

QPicture PictureBox::Recording(const QImage& image) {
    QPicture recording;
    if (!image.isNull()) {
        recording.setBoundingRect(image.rect());
        QPainter painter(&recording);
        painter.drawImage(QPoint(0, 0), image);
    }
    return recording;
}

void PictureBox::setImage(const QPicture& image) {
    image_ = image;
    update();
}

void PictureBox::Draw(const std::function<void(QPainter&)>& paint) {
    QPicture next;
    next.setBoundingRect(rect());
    {
        QPainter painter(&next);
        if (!image_.isNull())
            painter.drawPicture(0, 0, image_);
        paint(painter);
    }
    setImage(next);
}

void PictureBox::Clear() {
    setImage(QPicture());
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), backColor_);
    if (!picture_.isNull())
        painter.drawPicture(0, 0, picture_);
    if (!image_.isNull())
        painter.drawPicture(0, 0, image_);
    if (border_) {
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

} // namespace toolkit
