// The ticket carries the photo that 考生.照片 holds (what the back office reviewed), never a picture
// shown in the application window since, and no photo can be chosen while submitting is closed.
#include "tests/app/MainWindowTestSupport.h"
#include "tests/app/PrintedPdf.h"
#include "tests/app/TicketPage.h"
#include "toolkit/PictureControl.h"

#include <QBuffer>

namespace {

using clienttest::writePicture;

QByteArray bitmapBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// Pixels that are clearly blue.
int bluePixels(const QImage& page) {
    int count = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            count += c.blue() > 200 && c.red() < 60 && c.green() < 60;
        }
    return count;
}

class TicketStoredPhoto : public clienttest::MainWindowTest {};

TEST_F(TicketStoredPhoto, APictureShownAfterApprovalNeverReachesTheTicket) {
    ASSERT_TRUE(
        db.addCandidate(Known, {{QStringLiteral("姓名"), QStringLiteral("王小明")},
                                {QStringLiteral("审核"), 1},
                                {QStringLiteral("通过"), 1},
                                {QStringLiteral("考场编号"), 1},
                                {QStringLiteral("座位号"), 3},
                                {QStringLiteral("照片"), bitmapBytes(testsupport::photo(qRgb(255, 0, 0)))}}));
    Runtime::ExamPhase = QStringLiteral("打印准考证");
    const QString pdf = db.home().file(QStringLiteral("ticket.pdf"));
    testsupport::ScopedEnvironment printer("QINGLAN_PRINTER", QStringLiteral("pdf:") + pdf);
    clienttest::ScriptedFileDialog dialogs;
    dialogs.choose(writePicture(db.home(), QStringLiteral("other.jpg"), {120, 160}, Qt::blue, "JPG"));

    frmMain* w = open(Known);
    auto* browse = find<QPushButton>(w, "Command12");
    EXPECT_FALSE(browse->isEnabled()); // submitting is closed: a chosen photo could not be stored
    QTest::mouseClick(browse, Qt::LeftButton);
    EXPECT_TRUE(dialogs.requests().isEmpty());

    // Whatever the window shows (here a blue picture put into it directly), the stored one prints.
    find<toolkit::PictureControl>(w, "Image1")->setPicture(testsupport::photo(qRgb(0, 0, 255)));
    QTest::mouseClick(find<QPushButton>(w, "Command9"), Qt::LeftButton);
    ASSERT_EQ(boxes.count(), 0);
    const QImage page = testsupport::PrintedPdf(pdf).page(96);
    ASSERT_FALSE(page.isNull());
    EXPECT_FALSE(testsupport::redArea(page).isEmpty());
    EXPECT_EQ(bluePixels(page), 0);
}

TEST_F(TicketStoredPhoto, ThePhotoCanBeChosenWhileSubmittingIsOpen) {
    ASSERT_TRUE(db.addCandidate(Known));
    frmMain* w = open(Known);
    EXPECT_TRUE(find<QPushButton>(w, "Command6")->isEnabled());
    EXPECT_TRUE(find<QPushButton>(w, "Command12")->isEnabled());
}

} // namespace
