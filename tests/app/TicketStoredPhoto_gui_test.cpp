// The ticket carries the photo that 考生.照片 holds (what the back office reviewed), never a picture
// shown in the application window since, and no photo can be chosen while submitting is closed.
#include "tests/app/MainWindowTestSupport.h"
#include "tests/app/PrintedPdf.h"
#include "tests/app/TicketPage.h"
#include "tests/common/PictureBytes.h"
#include "toolkit/PictureControl.h"

#include <cstdlib>

namespace {

using clienttest::writePicture;

// A photo of two colours, top and bottom, so that a picture turned or cut shows too.
QImage twoColourPhoto(QRgb top, QRgb bottom) {
    QImage image(120, 160, QImage::Format_RGB32);
    image.fill(top);
    for (int y = image.height() / 2; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, bottom);
    return image;
}

// The mean difference of the colour channels of two pictures, `b` scaled to the size of `a` (0 to 255).
double meanDifference(const QImage& a, const QImage& b) {
    const QImage scaled = b.scaled(a.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = scaled.pixel(x, y);
            sum +=
                std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

class TicketStoredPhoto : public clienttest::MainWindowTest {};

TEST_F(TicketStoredPhoto, APictureShownAfterApprovalNeverReachesTheTicket) {
    const QImage stored = twoColourPhoto(qRgb(255, 0, 0), qRgb(255, 255, 0));
    ASSERT_TRUE(db.addCandidate(Known, {{QStringLiteral("姓名"), QStringLiteral("王小明")},
                                        {QStringLiteral("审核"), 1},
                                        {QStringLiteral("通过"), 1},
                                        {QStringLiteral("考场编号"), 1},
                                        {QStringLiteral("座位号"), 3},
                                        {QStringLiteral("照片"), testsupport::pictureBytes(stored, "BMP")}}));
    app::Runtime::ExamPhase = QStringLiteral("打印准考证");
    const QString pdf = db.home().file(QStringLiteral("ticket.pdf"));
    testsupport::ScopedEnvironment printer("QINGLAN_PRINTER", QStringLiteral("pdf:") + pdf);
    clienttest::ScriptedFileDialog dialogs;
    dialogs.choose(writePicture(db.home(), QStringLiteral("other.jpg"), {120, 160}, Qt::blue, "JPG"));

    app::frmMain* w = open(Known);
    auto* browse = find<QPushButton>(w, "Command12");
    EXPECT_FALSE(browse->isEnabled()); // submitting is closed: a chosen photo could not be stored
    QTest::mouseClick(browse, Qt::LeftButton);
    EXPECT_TRUE(dialogs.requests().isEmpty());

    // Whatever the window shows (here a blue picture put into it directly), the stored one prints.
    const QImage shown = testsupport::photo(qRgb(0, 0, 255));
    find<toolkit::PictureControl>(w, "Image1")->setPicture(shown);
    QTest::mouseClick(find<QPushButton>(w, "Command9"), Qt::LeftButton);
    ASSERT_EQ(boxes.count(), 0);
    const QImage printed = testsupport::PrintedPdf(pdf).largestImage();
    ASSERT_FALSE(printed.isNull()) << "the ticket holds no photo";
    EXPECT_LT(meanDifference(printed, stored), 8.0);
    EXPECT_GT(meanDifference(printed, shown), 100.0);
}

TEST_F(TicketStoredPhoto, ThePhotoCanBeChosenWhileSubmittingIsOpen) {
    ASSERT_TRUE(db.addCandidate(Known));
    app::frmMain* w = open(Known);
    EXPECT_TRUE(find<QPushButton>(w, "Command6")->isEnabled());
    EXPECT_TRUE(find<QPushButton>(w, "Command12")->isEnabled());
}

} // namespace
