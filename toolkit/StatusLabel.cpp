#include "toolkit/StatusLabel.h"

#include <QPainter>
#include <QStyle>

namespace toolkit {

StatusLabel::StatusLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    fit();
}

void StatusLabel::setStatus(const QString& text) {
    setText(text);
    fit();
}

bool StatusLabel::Elided() const {
    return fontMetrics().horizontalAdvance(text()) > contentsRect().width();
}

void StatusLabel::fit() {
    const QSize hint = sizeHint();
    resize(qMin(hint.width(), maximumWidth()), hint.height());
    setToolTip(Elided() ? text() : QString());
}

void StatusLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    setToolTip(Elided() ? text() : QString());
}

void StatusLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    style()->drawItemText(&painter, area, int(Qt::AlignLeft | Qt::AlignVCenter), palette(), isEnabled(),
                          shown, foregroundRole());
}

} // namespace toolkit
