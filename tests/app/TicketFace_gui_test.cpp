// Every value on the printed admission ticket is set in one face and size: a value of digits alone (the
// ticket number, the identity number, the time) is printed as the same digits are within a Chinese
// value.
#include "app/mDefinition.h"
#include "tests/app/PrintedPdf.h"
#include "tests/app/TicketWindow.h"
#include "tests/common/QStringPrinter.h"
#include "ticket/TicketLayout.h"
#include "ticket/TicketTemplate.h"
#include "toolkit/PictureBox.h"

#include <gtest/gtest.h>

namespace {

using testsupport::PrintedPdf;

TEST(TicketFace, DigitsAlonePrintInTheFaceAndSizeOfChineseValues) {
    testsupport::PdfTicketWindow printing;
    ticket::TicketTemplate& ticket = printing.w.ticket;

    // In the order of the labels: digits alone, Chinese alone, and both in one value.
    const QStringList values = {
        QStringLiteral("0703"),       QStringLiteral("王小明"),        QStringLiteral("150102198505054321"),
        QStringLiteral("男"),         QStringLiteral("蒙古族"),        QStringLiteral("蒙古文"),
        QStringLiteral("综合管理岗"), QStringLiteral("2027年1月16日"), QStringLiteral("09:00-11:30"),
        QStringLiteral("第一中学"),   QStringLiteral("0703号考场"),    QStringLiteral("12号座位")};
    ASSERT_NO_FATAL_FAILURE(printing.w.setCaptions(values));
    app::mDefinition::PrintPictureBox(ticket.Picture6(), ticket.Picture7());
    ASSERT_EQ(printing.boxes.count(), 0);

    const PrintedPdf printed(printing.pdf);
    EXPECT_EQ(printed.fonts().size(), 1) << printed.fonts().join(u' ').toStdString(); // the form's text too
    const QList<PrintedPdf::Word> words = printed.words();
    const auto boxOf = [&words](const QString& text) {
        for (const PrintedPdf::Word& word : words)
            if (word.text == text)
                return word.box;
        return QRectF();
    };
    const QRectF chinese = boxOf(QStringLiteral("王小明"));
    ASSERT_FALSE(chinese.isEmpty());
    for (const QString& value : values) {
        SCOPED_TRACE(value.toStdString());
        const QRectF box = boxOf(value);
        ASSERT_FALSE(box.isEmpty()) << "not printed as one word";
        EXPECT_NEAR(box.height(), chinese.height(), 0.01); // the size the face is set in
        EXPECT_NEAR(box.left(), chinese.left(), 0.01);
    }
    // The four digits take the same room alone as before "号考场".
    const QRectF alone = boxOf(QStringLiteral("0703"));
    const QRectF withChinese = boxOf(QStringLiteral("0703号考场"));
    const QRectF chineseOnly = boxOf(QStringLiteral("蒙古族")); // three Chinese characters
    EXPECT_NEAR(alone.width(), withChinese.width() - chineseOnly.width(), 0.05);
}

} // namespace
