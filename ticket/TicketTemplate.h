#pragma once

#include "toolkit/ControlArray.h"

#include <QLabel>
#include <QString>

namespace toolkit {
class PictureBox;
class PictureControl;
} // namespace toolkit

namespace ticket {

// A label of the ticket: transparent, 宋体 14.25 points, wrapping within its width and as tall as its
// text.
class TicketLabel : public QLabel {
    Q_OBJECT
public:
    TicketLabel(int width, QWidget* parent);
    void setCaption(const QString& text); // sets the text and fits the height to it
};

// The admission ticket's template on its window: Picture6, a page-sized picture box below the visible
// area (never shown) with the form as its background, the twelve LabelPrint labels, the pattern box
// Picture1, the QR code box PictureCode and the photo Image2; and the print buffer Picture7. The
// widgets belong to the window.
class TicketTemplate {
public:
    explicit TicketTemplate(QWidget* window);

    toolkit::PictureBox* Picture6() const { return picture6_; }
    toolkit::PictureBox* Picture7() const { return picture7_; }
    toolkit::PictureBox* Picture1() const { return picture1_; }
    toolkit::PictureBox* PictureCode() const { return pictureCode_; }
    toolkit::PictureControl* Image2() const { return image2_; }
    const toolkit::ControlArray& LabelPrint() const { return labelPrint_; }

    // The first LabelPrint element, by index, whose Tag is exactly pTag; nullptr when none is.
    TicketLabel* FindPrintLabel(const QString& pTag) const;

    // Draws the QR code of `text` (the signed decision's ticket code) into PictureCode; an empty text
    // only clears it.
    void setCode(const QString& text);

private:
    toolkit::PictureBox* picture6_ = nullptr;
    toolkit::PictureBox* picture7_ = nullptr;
    toolkit::PictureBox* picture1_ = nullptr;
    toolkit::PictureBox* pictureCode_ = nullptr;
    toolkit::PictureControl* image2_ = nullptr;
    toolkit::ControlArray labelPrint_{QStringLiteral("LabelPrint")};
};

} // namespace ticket
