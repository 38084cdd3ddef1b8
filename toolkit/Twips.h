#pragma once

#include <QRect>

class QWidget;

namespace toolkit {

// Window layouts are given in twips (1/1440 inch); at 96 dpi 15 twips make one pixel.
constexpr int TwipsPerPixel = 15;

// Twips to pixels, rounded to the nearest pixel.
constexpr int twips(int value) {
    return value >= 0 ? (value + TwipsPerPixel / 2) / TwipsPerPixel
                      : -((-value + TwipsPerPixel / 2) / TwipsPerPixel);
}

QRect twipsRect(int x, int y, int width, int height);

// Places `widget` at x,y with the given size, all in twips, relative to its parent.
void placeTwips(QWidget* widget, int x, int y, int width, int height);

// Resizes a top-level window so that its client area has the given size in twips, and fixes that size.
void fixWindowSizeTwips(QWidget* window, int width, int height);

// Moves a top-level window to the centre of the screen it is on (or the primary screen).
void centreOnScreen(QWidget* window);

} // namespace toolkit
