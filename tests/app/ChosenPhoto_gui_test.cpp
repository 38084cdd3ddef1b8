// A chosen photo is shown and stored at the size of a standard photo at most.
#include "tests/app/MainWindowTestSupport.h"
#include "toolkit/PictureControl.h"

#include <QPainter>

namespace {

using clienttest::writePicture;

class ChosenPhoto : public clienttest::MainWindowTest {};

TEST_F(ChosenPhoto, ALargePictureIsStoredWithinAStandardPhotoWithItsProportions) {
    struct Case {
        const char* name;
        QSize chosen;
        const char* format;
        QSize stored;
    } cases[] = {
        {"camera.jpg", {4000, 3000}, "JPG", {800, 600}}, // landscape: within 800×600
        {"scan.bmp", {1240, 1754}, "BMP", {566, 800}},   // an A4 scan, portrait
        {"small.jpg", {300, 400}, "JPG", {300, 400}},    // smaller: as it is
    };
    ASSERT_TRUE(db.addCandidate(Known));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A black left half shows that the picture is scaled whole, not cut.
        QImage picture(c.chosen, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter(&picture).fillRect(0, 0, c.chosen.width() / 2, c.chosen.height(), Qt::black);
        const QString path = db.home().file(QString::fromLatin1(c.name));
        ASSERT_TRUE(picture.save(path, c.format));

        clienttest::ScriptedFileDialog dialogs;
        dialogs.choose(path);
        frmMain* w = open(Known);
        QTest::mouseClick(find<QPushButton>(w, "Command12"), Qt::LeftButton);
        EXPECT_EQ(find<toolkit::PictureControl>(w, "Image1")->Picture().size(), c.stored);
        QTest::mouseClick(find<QPushButton>(w, "Command6"), Qt::LeftButton);
        EXPECT_EQ(find<QLabel>(w, "Label6")->text(), QStringLiteral("提示：提交成功！"));
        w->close();

        const QByteArray stored = column(QStringLiteral("照片"), Known).toByteArray();
        EXPECT_TRUE(stored.startsWith("BM")); // still a bitmap
        const QImage image = QImage::fromData(stored);
        ASSERT_EQ(image.size(), c.stored);
        EXPECT_LT(qGray(image.pixel(c.stored.width() / 4, c.stored.height() / 2)), 40);
        EXPECT_GT(qGray(image.pixel(c.stored.width() * 3 / 4, c.stored.height() / 2)), 215);
    }
}

} // namespace
