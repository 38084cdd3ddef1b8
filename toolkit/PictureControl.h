#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

namespace toolkit {

// A picture control: shows one picture, optionally stretched to fill the control, optionally with a
// border. A control without a picture has a Picture of width and height 0.
class PictureControl : public QWidget {
    Q_OBJECT
public:
    explicit PictureControl(QWidget* parent = nullptr);

    const QImage& Picture() const { return picture_; }
    bool HasPicture() const { return picture_.width() > 0 && picture_.height() > 0; }
    void SetPicture(const QImage& picture);
    void ClearPicture();

    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch);
    void SetBorder(bool border);

    // Loads a JPEG, bitmap or GIF file (the format is recognised by content). On failure the control
    // keeps its picture, the result is false and *error (when given) describes why.
    bool LoadPicture(const QString& path, QString* error = nullptr);
    // Saves the picture as a bitmap file; false with *error on failure.
    bool SavePicture(const QString& path, QString* error = nullptr) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    bool stretch_ = false;
    bool border_ = false;
};

} // namespace toolkit
