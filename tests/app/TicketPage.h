#pragma once

#include "support/Md5.h"
#include "tests/app/PatternBits.h"
#include "tests/app/PrintedPdf.h"
#include "ticket/TicketLayout.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

namespace testsupport {

// The smallest rectangle holding every pixel of `image` within `within` whose colour `matches`.
template <typename Match> QRect areaWhere(const QImage& image, const QRect& within, Match matches) {
    QRect area;
    const QRect searched = within & image.rect();
    for (int y = searched.top(); y <= searched.bottom(); ++y) {
        for (int x = searched.left(); x <= searched.right(); ++x) {
            if (matches(image.pixelColor(x, y)))
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

// The smallest rectangle holding every clearly red pixel (the PDF may store a photo lossily).
inline QRect redArea(const QImage& image) {
    return areaWhere(image, image.rect(),
                     [](QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; });
}

// The printed page shows the red photo in Image2 and the dot pattern of `ticketNumber` in Picture1.
// At 192 dpi a pixel of the ticket is 2 x 2 pixels of the page. Where the photo lies on the page gives
// the ticket's offset, and the pattern squares are found from there.
inline void expectPhotoAndPattern(const QString& pdf, const QString& ticketNumber) {
    const QImage page = PrintedPdf(pdf).page(192);
    ASSERT_FALSE(page.isNull());
    const QRect image2 = ticket::TicketLayout::pixels(ticket::TicketLayout::Image2);
    const QRect printedPhoto = redArea(page);
    ASSERT_TRUE(printedPhoto.isValid()) << "the photo is not on the page";
    EXPECT_NEAR(printedPhoto.width(), 2 * image2.width(), 3);
    EXPECT_NEAR(printedPhoto.height(), 2 * image2.height(), 3);
    const QPoint offset = printedPhoto.topLeft() - 2 * image2.topLeft();
    // The ticket lies 150 twips (10 pixels) further from the left edge of the printable area than from
    // its top.
    EXPECT_NEAR(offset.x() - offset.y(), 2 * 10, 2);

    const QString digest = support::Md5().MD5(ticketNumber);
    const QPoint pattern = ticket::TicketLayout::pixels(ticket::TicketLayout::Picture1).topLeft();
    for (int row = 0; row < 12; ++row) {
        for (int column = 1; column <= 11; ++column) {
            const QPoint centre = offset + 2 * (pattern + QPoint(6 * (column - 1) + 3, 6 * row + 3));
            const bool black = qGray(page.pixel(centre)) < 80;
            EXPECT_EQ(black, patternSquare(digest, row, column)) << "row " << row << " column " << column;
        }
    }
}

// A photo of one colour, as a candidate's picture control would hold it.
inline QImage photo(QRgb colour) {
    QImage image(120, 160, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace testsupport
