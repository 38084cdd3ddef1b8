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
    // Pictures larger than this are refused: decoding them costs more memory than a photo deserves.
    static constexpr qint64 MaxPicturePixels = 30'000'000;

    explicit PictureControl(QWidget* parent = nullptr);

    const QImage& Picture() const { return picture_; }
    bool HasPicture() const { return picture_.width() > 0 && picture_.height() > 0; }
    void setPicture(const QImage& picture);
    void ClearPicture();

    bool Stretch() const { return stretch_; }
    void setStretch(bool stretch);
    void setBorder(bool border);

    // Reads a JPEG, bitmap or GIF file (the format is recognised by content). An empty file, one that
    // holds no picture, a JPEG or bitmap cut short, a picture of more than MaxPicturePixels and one
    // that fails to decode give a null image and *error (when given) says which.
    static QImage ReadPicture(const QString& path, QString* error = nullptr);
    // What ReadPicture checks before it decodes (a bitmap must also hold every pixel row its header
    // announces), without decoding: cheap for large files. False with *error when one check fails.
    static bool CheckPicture(const QString& path, QString* error = nullptr);

    // Loads a picture file as ReadPicture reads it. On failure the control keeps its picture, the
    // result is false and *error (when given) describes why.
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
