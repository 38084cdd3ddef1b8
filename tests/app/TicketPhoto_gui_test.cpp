// A camera's photo on the printed ticket: on paper at the resolution it is printed at (300 dots per
// inch of its box), not with all its pixels, and in its place over the form.
#include "app/mDefinition.h"
#include "tests/app/PrintedPdf.h"
#include "tests/app/TicketPage.h"
#include "tests/app/TicketWindow.h"
#include "ticket/Md5Pattern.h"
#include "ticket/TicketLayout.h"
#include "ticket/TicketTemplate.h"
#include "toolkit/PictureBox.h"
#include "toolkit/PictureControl.h"

#include <QImage>
#include <QSize>
#include <gtest/gtest.h>

namespace {

TEST(TicketPhoto, ALargePhotoIsPrintedAtThreeHundredDotsPerInchInItsPlace) {
    testsupport::PdfTicketWindow printing;
    ticket::TicketTemplate& ticket = printing.w.ticket;
    ticket.FindPrintLabel(QStringLiteral("姓名"))->setCaption(QStringLiteral("王小明"));
    ticket::Md5Pattern().Encode(ticket.Picture1(), QStringLiteral("0703"));
    QImage photo(2000, 2600, QImage::Format_RGB32);
    photo.fill(qRgb(255, 0, 0));
    ticket.Image2()->setPicture(photo);

    app::mDefinition::PrintPictureBox(ticket.Picture6(), ticket.Picture7());
    ASSERT_EQ(printing.boxes.count(), 0);

    const QSize box = ticket::TicketLayout::pixels(ticket::TicketLayout::Image2).size();
    const QSize paper = box * toolkit::PictureControl::PrintDotsPerInch / 96;
    const QList<QSize> sizes = testsupport::PrintedPdf(printing.pdf).imageSizes();
    ASSERT_FALSE(sizes.isEmpty()) << "pdfimages found no image";
    QSize largest;
    for (const QSize& size : sizes)
        if (size.width() * size.height() > largest.width() * largest.height())
            largest = size;
    EXPECT_EQ(largest, paper); // not 2000 x 2600
    EXPECT_TRUE(testsupport::PrintedPdf(printing.pdf).text().contains(QStringLiteral("王小明")));
    testsupport::expectPhotoAndPattern(printing.pdf, QStringLiteral("0703"));
}

} // namespace
