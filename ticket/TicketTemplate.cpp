#include "ticket/TicketTemplate.h"

#include "ticket/TicketBackground.h"
#include "ticket/TicketLayout.h"
#include "toolkit/Fonts.h"
#include "toolkit/PictureBox.h"
#include "toolkit/PictureControl.h"
#include "toolkit/QrCode.h"

#include <QPainter>

namespace ticket {

TicketLabel::TicketLabel(int width, QWidget* parent) : QLabel(parent) {
    QFont font = toolkit::songFont();
    font.setPixelSize(19); // 14.25 points at 96 dpi
    setFont(font);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    setFixedWidth(width);
    setCaption(QString());
}

void TicketLabel::setCaption(const QString& text) {
    setText(text);
    setFixedHeight(qMax(heightForWidth(width()), fontMetrics().height()));
}

TicketTemplate::TicketTemplate(QWidget* window) {
    using namespace TicketLayout;

    picture6_ = new toolkit::PictureBox(window);
    picture6_->setObjectName(QStringLiteral("Picture6"));
    picture6_->setGeometry(pixels(TicketLayout::Picture6));
    picture6_->setBackColor(Qt::white);
    picture6_->setPicture(TicketBackground::load());

    for (const LabelPlace& place : Labels) {
        auto* label = new TicketLabel(toolkit::twips(place.width), picture6_);
        label->setProperty("Tag", QString::fromUtf8(place.tag));
        label->move(toolkit::twips(LabelX), toolkit::twips(place.y));
        labelPrint_.Add(place.index, label);
    }

    picture1_ = new toolkit::PictureBox(picture6_);
    picture1_->setObjectName(QStringLiteral("Picture1"));
    picture1_->setGeometry(pixels(TicketLayout::Picture1));
    picture1_->setBorder(false);

    pictureCode_ = new toolkit::PictureBox(picture6_);
    pictureCode_->setObjectName(QStringLiteral("PictureCode"));
    pictureCode_->setGeometry(pixels(TicketLayout::Code));
    pictureCode_->setBorder(false);

    image2_ = new toolkit::PictureControl(picture6_);
    image2_->setObjectName(QStringLiteral("Image2"));
    image2_->setGeometry(pixels(TicketLayout::Image2));
    image2_->setStretch(true);

    picture7_ = new toolkit::PictureBox(window);
    picture7_->setObjectName(QStringLiteral("Picture7"));
    picture7_->setGeometry(pixels(TicketLayout::Picture7));

    // The template sits below the window's visible area; its children are shown within it so that
    // rendering the template draws them.
    for (QWidget* child : picture6_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->show();
}

TicketLabel* TicketTemplate::FindPrintLabel(const QString& pTag) const {
    for (QWidget* member : labelPrint_.Members()) {
        if (member->property("Tag").toString() == pTag)
            return qobject_cast<TicketLabel*>(member);
    }
    return nullptr;
}

void TicketTemplate::setCode(const QString& text) {
    pictureCode_->Clear();
    const std::optional<toolkit::QrCode> code =
        toolkit::QrCode::encode(text.toUtf8(), TicketLayout::CodeMaxModules);
    if (!code)
        return;
    pictureCode_->Draw(
        [&](QPainter& painter) { code->paint(painter, QRectF(QPointF(0, 0), pictureCode_->size())); });
}

} // namespace ticket
