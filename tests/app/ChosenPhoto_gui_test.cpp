// A chosen photo is shown and stored at the size of a standard photo at most, and only when it is a
// picture of the formats a photo comes in.
#include "tests/app/MainWindowTestSupport.h"
#include "tests/common/PictureBytes.h"
#include "toolkit/PictureControl.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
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

// The photo a chosen file leaves in the window and in the row, after a submission, for a candidate whose
// stored photo was `earlier`.
class ChosenFile : public ChosenPhoto {
protected:
    void SetUp() override {
        ChosenPhoto::SetUp();
        ASSERT_TRUE(db.addCandidate(Known));
    }
    struct Outcome {
        QSize shown;
        QString status;
        QByteArray stored;
    };
    Outcome chooseAndSubmit(const QString& name, const QByteArray& bytes) {
        EXPECT_TRUE(db.execute(QStringLiteral("update 考生 set 照片=? where 身份证号码=?"),
                               {testsupport::pictureBytes(earlier, "JPG"), Known}));
        const QString path = db.home().file(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        clienttest::ScriptedFileDialog dialogs;
        dialogs.choose(path);
        frmMain* w = open(Known);
        EXPECT_EQ(find<toolkit::PictureControl>(w, "Image1")->Picture().size(), earlier.size());
        QTest::mouseClick(find<QPushButton>(w, "Command12"), Qt::LeftButton);
        Outcome outcome{find<toolkit::PictureControl>(w, "Image1")->Picture().size(),
                        find<QLabel>(w, "Label6")->text(),
                        {}};
        QTest::mouseClick(find<QPushButton>(w, "Command6"), Qt::LeftButton);
        EXPECT_EQ(find<QLabel>(w, "Label6")->text(), QStringLiteral("提示：提交成功！"));
        w->close();
        outcome.stored = column(QStringLiteral("照片"), Known).toByteArray();
        return outcome;
    }

    const QImage earlier = [] {
        QImage image(60, 80, QImage::Format_RGB32);
        image.fill(Qt::blue);
        return image;
    }();
    const QString NotAPicture = QStringLiteral("提示:所选文件不是可读取的图片,照片未更改！");
};

// A GIF whose reader announces 0 × 512 pixels and which decodes to its screen's width: the limits hold
// for the decoded picture. 65,280 × 512 is more than 30 million pixels (a bitmap of 100 MB): refused, the
// photo shown stays; 4,000 × 512 is scaled to a standard landscape photo.
TEST_F(ChosenFile, AGifIsMeasuredAsItDecodesWhateverItsHeaderAnnounces) {
    struct Case {
        const char* name;
        quint16 screenWidth;
        QSize kept;
        bool refused;
    } cases[] = {
        {"wide.gif", 65280, {60, 80}, true},
        {"wider-than-announced.gif", 4000, {800, 102}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray gif = testsupport::wideScreenGif(c.screenWidth, 512);
        ASSERT_EQ(gif.size(), 28);
        QBuffer buffer;
        buffer.setData(gif);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        ASSERT_EQ(QImageReader(&buffer).size(), QSize(0, 512)); // what the header announces

        const Outcome outcome = chooseAndSubmit(QString::fromLatin1(c.name), gif);
        EXPECT_EQ(outcome.shown, c.kept);
        EXPECT_EQ(outcome.status == NotAPicture, c.refused) << outcome.status.toStdString();
        EXPECT_EQ(QImage::fromData(outcome.stored).size(), c.kept);
        EXPECT_LT(outcome.stored.size(), 800 * 600 * 4);
    }
}

// Photos are JPEG, PNG, bitmap or GIF, recognised by their content whatever the file's name; another
// format that Qt reads is refused and the photo shown stays.
TEST_F(ChosenFile, OnlyJpegPngBitmapAndGifAreTakenWhateverTheFileIsCalled) {
    QImage chosen(40, 30, QImage::Format_RGB32);
    chosen.fill(Qt::red);
    struct Case {
        const char* name;
        const char* format;
        bool taken;
    } cases[] = {
        {"png.jpg", "PNG", true},     {"bitmap.gif", "BMP", true}, {"jpeg.png", "JPG", true},
        {"xpm.jpg", "XPM", false},    {"icon.bmp", "ICO", false},  {"pixmap.gif", "PPM", false},
        {"bitmap.xbm", "XBM", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = testsupport::pictureBytes(chosen, c.format);
        ASSERT_FALSE(bytes.isEmpty());
        const Outcome outcome = chooseAndSubmit(QString::fromLatin1(c.name), bytes);
        const QSize kept = c.taken ? chosen.size() : earlier.size();
        EXPECT_EQ(outcome.shown, kept);
        EXPECT_EQ(outcome.status == NotAPicture, !c.taken) << outcome.status.toStdString();
        EXPECT_EQ(QImage::fromData(outcome.stored).size(), kept);
    }
}

} // namespace
