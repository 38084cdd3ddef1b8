// A chosen photo is shown and stored at the size of a standard photo at most, and only when it is a
// picture of the formats a photo comes in.
#include "tests/app/MainWindowTestSupport.h"
#include "tests/common/PictureBytes.h"
#include "toolkit/PictureControl.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>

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
        // Today's phones take 12 to 50 megapixels: scaled while decoded, the limit holds for the
        // scaled picture.
        {"phone-square.jpg", {6000, 6000}, "JPG", {600, 600}},    // 36 megapixels
        {"phone-landscape.jpg", {8000, 6000}, "JPG", {800, 600}}, // 48 megapixels
    };
    ASSERT_TRUE(db.addCandidate(Known));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A black left half shows that the picture is scaled whole, not cut.
        QImage picture(c.chosen, QImage::Format_Grayscale8);
        picture.fill(255);
        QPainter(&picture).fillRect(0, 0, c.chosen.width() / 2, c.chosen.height(), Qt::black);
        const QString path = db.home().file(QString::fromLatin1(c.name));
        ASSERT_TRUE(picture.save(path, c.format));
        picture = QImage();

        clienttest::ScriptedFileDialog dialogs;
        dialogs.choose(path);
        app::frmMain* w = open(Known);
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

// The dialog offers every name a photo's file goes by, each entry showing its patterns once, and a
// photo named .jpeg or .png is taken.
TEST_F(ChosenPhoto, TheDialogOffersJpegAndPngFilesAndEachPatternOnce) {
    ASSERT_TRUE(db.addCandidate(Known));
    clienttest::ScriptedFileDialog dialogs;
    const QString jpeg = writePicture(db.home(), QStringLiteral("me.jpeg"), {30, 40}, Qt::red, "JPG");
    const QString png = writePicture(db.home(), QStringLiteral("me.PNG"), {45, 60}, Qt::blue, "PNG");
    dialogs.choose(jpeg);
    dialogs.choose(png);
    app::frmMain* w = open(Known);
    auto* image = find<toolkit::PictureControl>(w, "Image1");
    QTest::mouseClick(find<QPushButton>(w, "Command12"), Qt::LeftButton);
    EXPECT_EQ(image->Picture().size(), QSize(30, 40));
    QTest::mouseClick(find<QPushButton>(w, "Command12"), Qt::LeftButton);
    EXPECT_EQ(image->Picture().size(), QSize(45, 60));

    ASSERT_EQ(dialogs.requests().size(), 2);
    const QStringList filters = dialogs.requests()[0].filters;
    ASSERT_FALSE(filters.isEmpty());
    for (const QString& filter : filters)
        EXPECT_EQ(filter.count(u'('), 1) << filter.toStdString();
    // The first filter shows every kind, as the dialog matches names: case aside.
    const QRegularExpression patterns(QStringLiteral("\\((.*)\\)$"));
    const QString first = patterns.match(filters[0]).captured(1);
    for (const char* name : {"me.jpeg", "me.PNG", "me.jpg", "ME.JPG", "me.bmp", "me.gif"})
        EXPECT_TRUE(QDir::match(first, QString::fromLatin1(name))) << name;
    EXPECT_FALSE(QDir::match(first, QStringLiteral("me.xpm")));
}

// The box keeps the photo's proportions: a landscape photo is drawn across the box's width and
// centred, a portrait one of the box's own shape fills it.
TEST_F(ChosenPhoto, APhotoIsDrawnInProportion) {
    ASSERT_TRUE(db.addCandidate(Known));
    const struct Case {
        const char* name;
        QSize picture;
    } cases[] = {{"landscape.jpg", {800, 600}}, {"portrait.bmp", {618, 822}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clienttest::ScriptedFileDialog dialogs;
        dialogs.choose(writePicture(db.home(), QString::fromLatin1(c.name), c.picture, Qt::red, "BMP"));
        app::frmMain* w = open(Known);
        QTest::mouseClick(find<QPushButton>(w, "Command12"), Qt::LeftButton);
        auto* box = find<toolkit::PictureControl>(w, "Image1");
        // The red pixels of the box as it is drawn on the screen.
        const QImage shown = box->grab().toImage();
        QRect red;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (const QRgb p = shown.pixel(x, y); qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60)
                    red |= QRect(x, y, 1, 1);
        const QSize expected = c.picture.scaled(box->size(), Qt::KeepAspectRatio);
        EXPECT_LE(qAbs(red.width() - expected.width()), 2) << red.width();
        EXPECT_LE(qAbs(red.height() - expected.height()), 2) << red.height();
        EXPECT_LE(qAbs(red.center().y() - box->height() / 2), 2);
        EXPECT_LE(qAbs(red.center().x() - box->width() / 2), 2);
        w->close();
    }
}

// The office's rule for the photo (参数 照片要求) stands beside 浏览; without it the line is empty.
TEST_F(ChosenPhoto, TheOfficesPhotoRuleStandsBesideTheBrowseButton) {
    ASSERT_TRUE(db.addCandidate(Known));
    ASSERT_TRUE(db.execute(QStringLiteral("delete from 参数 where 名称='照片要求'")));
    ASSERT_EQ(app::Startup::run(), app::Startup::Outcome::Ready);
    app::frmMain* w = open(Known);
    EXPECT_TRUE(find<QLabel>(w, "Label7")->text().isEmpty());
    w->close();

    const QString rule = QStringLiteral("请上传近三个月内免冠正面证件照,白色背景,不得佩戴饰品");
    ASSERT_TRUE(db.setParam(QStringLiteral("照片要求"), rule));
    ASSERT_EQ(app::Startup::run(), app::Startup::Outcome::Ready);
    w = open(Known);
    auto* line = find<QLabel>(w, "Label7");
    auto* browse = find<QPushButton>(w, "Command12");
    EXPECT_EQ(line->text(), rule);
    EXPECT_TRUE(line->isVisible());
    EXPECT_GE(line->x(), browse->geometry().right());
    EXPECT_TRUE(line->geometry().intersects(QRect(0, browse->y(), w->width(), browse->height())));
    EXPECT_LE(line->heightForWidth(line->width()), line->height()); // shown whole
    EXPECT_LE(line->geometry().right(), line->parentWidget()->width());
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
        app::frmMain* w = open(Known);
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
    // The refusal names what is accepted.
    const QString NotAPicture =
        QStringLiteral("提示:所选文件不是可读取的JPEG、PNG、BMP或GIF图片,照片未更改！");
};

// A GIF whose reader announces 0 × 512 pixels and which decodes to its screen's width: the limits hold
// for the picture as it comes out. 65,280 × 512 (more than 30 million pixels as decoded) and 4,000 × 512
// are scaled to a standard landscape photo; 65,535 × 65,535 is beyond what the decoder takes: refused,
// and the photo shown stays.
TEST_F(ChosenFile, AGifIsMeasuredAsItDecodesWhateverItsHeaderAnnounces) {
    struct Case {
        const char* name;
        quint16 screenWidth;
        quint16 screenHeight;
        QSize kept;
        bool refused;
    } cases[] = {
        {"wide.gif", 65280, 512, {800, 6}, false},
        {"wider-than-announced.gif", 4000, 512, {800, 102}, false},
        {"beyond-the-decoder.gif", 65535, 65535, {60, 80}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray gif = testsupport::wideScreenGif(c.screenWidth, c.screenHeight);
        ASSERT_EQ(gif.size(), 28);
        QBuffer buffer;
        buffer.setData(gif);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        ASSERT_EQ(QImageReader(&buffer).size().width(), 0); // what the header announces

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
