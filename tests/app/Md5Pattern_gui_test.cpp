/*
 * Compares the dot pattern drawn for a ticket number with the MD5 digest of that number, pixel by
 * pixel. The encoded helpers draw a number into a PictureBox and return a picture of it, which
 * blackPixels and isWhite then read. The expected squares come from fixed digests through
 * patternSquare, not from the class that draws, so a hashing error and a drawing error show up
 * separately.
 */
#include "support/Md5.h"
#include "tests/app/PatternBits.h"
#include "ticket/Md5Pattern.h"
#include "toolkit/PictureBox.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

struct Ticket {
    const char* number;
    const char* digest; // MD5 of the number's ASCII text
};

// Room and seat numbers of two and three digits; the digests are those of md5sum.
const Ticket tickets[] = {
    {"0703", "8975ca870012be158efd8c5824b3eb7c"},
    {"1205", "b571ecea16a9824023ee1af16897a582"},
    {"0312", "19a6a0b9360519fe82b5b06b3f79d62c"},
    {"10203", "9af1b63534609a9c0068fef43dfb87e9"},
};

QImage encoded(toolkit::PictureBox& box, const QString& text) {
    ticket::Md5Pattern().Encode(&box, text);
    // One fixed format is needed because == on QImage also compares formats; in this one pixel()
    // gives opaque values that match qRgb().
    return box.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage encoded(const QString& text) {
    toolkit::PictureBox box;
    box.resize(80, 80); // Picture1 of the ticket
    return encoded(box, text);
}

int blackPixels(const QImage& image, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixel(x, y) == qRgb(0, 0, 0);
    return count;
}

bool isWhite(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

TEST(Md5Pattern, EachSquareIsBlackExactlyWhenItsDigestBitIsSet) {
    constexpr int square = ticket::Md5Pattern::SquareSize;
    for (const Ticket& ticket : tickets) {
        SCOPED_TRACE(ticket.number);
        const QString digest = QString::fromLatin1(ticket.digest);
        // A wrong hash ends the test here, before its squares could be blamed on the drawing.
        ASSERT_EQ(support::Md5().MD5(QString::fromLatin1(ticket.number)), digest);
        const QImage image = encoded(QString::fromLatin1(ticket.number));

        int blackSquares = 0;
        for (int row = 0; row < 12; ++row) {
            for (int column = 1; column <= 11; ++column) {
                const QRect area(square * (column - 1), square * row, square, square);
                // For 0703, row 0, column 1 is index 1: bit 1 of digits 97 (10010111) is set, so
                // black. Row 11, column 11 is index 121: bit 1 of the last digit c (1100) is
                // clear, so white.
                const bool set = testsupport::patternSquare(digest, row, column);
                EXPECT_EQ(blackPixels(image, area), set ? square * square : 0)
                    << "row " << row << " column " << column;
                blackSquares += set;
            }
            // Row 11 has no next row to compare with.
            if (row < 11) {
                // The row stride of 10 repeats a row's last square as the next row's first.
                EXPECT_EQ(image.pixel(square * 10, square * row), image.pixel(0, square * (row + 1)));
            }
        }
        // Nothing outside the 66 x 72 pattern.
        EXPECT_EQ(blackPixels(image, image.rect()), blackSquares * square * square);
    }
}

TEST(Md5Pattern, SameNumberGivesSamePatternAndEmptyTextClears) {
    const QImage first = encoded(QStringLiteral("0703"));
    EXPECT_EQ(encoded(QStringLiteral("0703")), first);
    EXPECT_NE(encoded(QStringLiteral("1205")), first);

    // A box that showed another pattern shows only the new one.
    toolkit::PictureBox box;
    box.resize(80, 80);
    // Called for the pattern it leaves in the box; the returned picture is not needed.
    encoded(box, QStringLiteral("1205"));
    EXPECT_EQ(encoded(box, QStringLiteral("0703")), first);
    EXPECT_TRUE(isWhite(encoded(box, QString())));
}

} // namespace
