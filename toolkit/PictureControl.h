#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>
#include <array>

namespace toolkit {

// A picture control: shows one picture, optionally stretched to fill the control, optionally with a
// border. A control without a picture has a Picture of width and height 0. A stretched picture is
// drawn whole on the screen; into a recording (QPicture, which would store every pixel as PNG) at no
// more than the box's own pixels, and onto paper (a printer, a PDF) at no more than PrintDotsPerInch,
// so that a camera's photo in a small box does not carry all its pixels along.
class PictureControl : public QWidget {
    Q_OBJECT
public:
    // Pictures that would come out larger than this are refused: holding them costs more memory than a
    // photo deserves. A picture read scaled down is measured as scaled.
    static constexpr qint64 MaxPicturePixels = 30'000'000;
    // The finest resolution at which a stretched picture is put on paper.
    static constexpr int PrintDotsPerInch = 300;

    explicit PictureControl(QWidget* parent = nullptr);

    const QImage& Picture() const { return picture_; }
    bool HasPicture() const { return picture_.width() > 0 && picture_.height() > 0; }
    void setPicture(const QImage& picture);
    void ClearPicture();

    // The picture as a stretched control puts it on paper: scaled down to the control's size at
    // PrintDotsPerInch (the picture itself when it is not larger).
    const QImage& PaperPicture() const;

    bool Stretch() const { return stretch_; }
    void setStretch(bool stretch);
    // A stretched picture keeps its proportions: drawn as large as fits, centred, instead of filling
    // the control.
    void setKeepProportions(bool keep);
    void setBorder(bool border);
    // Where the picture is drawn within the control (empty without a picture).
    QRect DrawnRect() const;

    // Reads a JPEG, PNG, bitmap or GIF file (the format is recognised by content; any other is
    // refused). An empty file, one that holds no such picture, one cut short, a picture that would come
    // out larger than MaxPicturePixels (as its header announces it, or as it decodes) and one that
    // fails to decode (beyond the decoder's own allocation limit, for one) give a null image and
    // *error (when given) says which. With valid `bounds` a larger picture is scaled down to the
    // FittedSize of its decoded size (a JPEG while it is decoded), and the limit holds for that size.
    static QImage ReadPicture(const QString& path, QString* error = nullptr, const QSize& bounds = QSize());
    // The same for a picture held in memory (a stored photo's bytes), decoded without a file and not
    // scaled; `what` names it in *error.
    static QImage ReadPicture(const QByteArray& bytes, const QString& what, QString* error = nullptr);
    // What ReadPicture checks before it decodes (the file must hold the whole picture its structure
    // announces), without decoding: cheap for large files. False with *error when one check fails.
    static bool CheckPicture(const QString& path, QString* error = nullptr);
    // `picture` scaled down, keeping its proportions, to fit within `bounds` (within `bounds` turned
    // for a landscape picture, one wider than high); unchanged when it fits or `bounds` is not valid.
    static QSize FittedSize(const QSize& picture, const QSize& bounds);

    // Loads a picture file as ReadPicture reads it. On failure the control keeps its picture, the
    // result is false and *error (when given) describes why.
    bool LoadPicture(const QString& path, QString* error = nullptr, const QSize& bounds = QSize());
    // Loads a picture held in memory as ReadPicture reads it; as LoadPicture otherwise.
    bool LoadPicture(const QByteArray& bytes, const QString& what, QString* error = nullptr);
    // Saves the picture as a bitmap file, replacing a file there whole or not at all
    // (platform::AtomicFile); false with *error on failure.
    bool SavePicture(const QString& path, QString* error = nullptr) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Makes `image` the picture unless it is null; whether it did.
    bool takePicture(const QImage& image);
    // The picture scaled down to at most `finest` pixels (the picture itself when it is not larger).
    const QImage& scaledCopy(const QSize& finest) const;

    QImage picture_;
    // The last two scaled copies (a print makes one for the recording and one for paper), kept until
    // the picture changes.
    mutable std::array<QImage, 2> scaledCopies_;
    bool stretch_ = false;
    bool keepProportions_ = false;
    bool border_ = false;
};

} // namespace toolkit
