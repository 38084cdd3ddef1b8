#include "toolkit/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace toolkit {

QRect twipsRect(int x, int y, int width, int height) {
    return QRect(twips(x), twips(y), twips(width), twips(height));
}

void placeTwips(QWidget* widget, int x, int y, int width, int height) {
    widget->setGeometry(twipsRect(x, y, width, height));
}

void fixWindowSizeTwips(QWidget* window, int width, int height) {
    window->setFixedSize(twips(width), twips(height));
}

void centreOnScreen(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

} // namespace toolkit
