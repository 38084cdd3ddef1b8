#include "app/WindowStyle.h"

#include "toolkit/Fonts.h"

#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace WindowStyle {

void ApplyTo(QWidget* window) {
    window->setFont(toolkit::songFont(9));
    WhiteBackground(window);
}

void WhiteBackground(QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::white);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void RedText(QLabel* label) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(palette);
}

QFrame* WhiteFrame(QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    WhiteBackground(frame);
    return frame;
}

} // namespace WindowStyle
