#include "app/WindowStyle.h"

#include "toolkit/Fonts.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace app::WindowStyle {

void applyTo(QWidget* window) {
    window->setFont(toolkit::songFont(9));
    whiteBackground(window);
}

void applyToApplication() {
    QApplication::setFont(toolkit::songFont(9));
}

void whiteBackground(QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::white);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void redText(QLabel* label) {
    statusColour(label, false);
}

void statusColour(QLabel* label, bool success) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, success ? QColor(0, 128, 0) : QColor(Qt::red));
    label->setPalette(palette);
}

QFrame* whiteFrame(QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    whiteBackground(frame);
    return frame;
}

} // namespace app::WindowStyle
