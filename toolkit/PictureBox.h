#pragma once

#include <QColor>
#include <QImage>
#include <QPicture>
#include <QWidget>
#include <functional>

class QPainter;

namespace toolkit {

// A picture box: a background colour, a background picture drawn at its natural size from the
// top-left corner, and a persistent image that drawing goes into and that the box repaints from.
// Both pictures are vector recordings (QPicture), so text and shapes drawn into them stay text and
// shapes when the box is printed; a raster picture is kept at its own resolution inside one.
// Drawing coordinates are the box's pixels (15 twips each), from its top-left corner.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    void setBackColor(const QColor& color);
    void setBorder(bool border);

    // The background picture; an empty QPicture means none.
    const QPicture& Picture() const { return picture_; }
    void setPicture(const QPicture& picture);
    void setPicture(const QImage& image); // kept as a recording of the image at its natural size

    // A recording that draws `image` at its natural size from the top-left corner (empty for none).
    static QPicture Recording(const QImage& image);

    // The persistent image: what has been drawn into the box since the last Clear.
    const QPicture& Image() const { return image_; }
    void setImage(const QPicture& image);
    // Draws into the persistent image, on top of what is there, and repaints.
    void Draw(const std::function<void(QPainter&)>& paint);
    // Erases the persistent image; the box shows its background colour and picture again.
    void Clear();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor backColor_ = Qt::white;
    bool border_ = false;
    QPicture picture_;
    QPicture image_;
};

} // namespace toolkit
