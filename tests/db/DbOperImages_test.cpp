#include "db/BlobChunkObserver.h"
#include "db/DbOper.h"
#include "tests/common/MessageRecorder.h"
#include "tests/common/RegistrationFixture.h"
#include "tests/common/ScopedEnvironment.h"
#include "tests/common/SmallFileSystem.h"
#include "toolkit/PictureControl.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString Id = QStringLiteral("110101199001011234");
const QString RowSql = QStringLiteral("select 身份证号码, 照片 from 考生 where 身份证号码='%1'").arg(Id);
const QString PhotoSql = QStringLiteral("select 照片 from 考生 where 身份证号码='%1'").arg(Id);
const QString NoRowSql = QStringLiteral("select 身份证号码, 照片 from 考生 where 身份证号码='none'");
const QString Photo = QStringLiteral("照片");
const QByteArray OldPhoto = "old photo bytes";

// The registration database with one candidate whose photo holds `photo`, opened through DbOper,
// and the temporary picture folder that start-up creates.
class Photos : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(temp()));
        ASSERT_TRUE(fx.addCandidate(Id, {{Photo, OldPhoto}}));
        ASSERT_TRUE(db.OpenDataBaseSqlServer(fx.dataSource(), QString(), QString(), QString(), false));
    }

    QString temp(const QString& name = QString()) const {
        return const_cast<testsupport::RegistrationFixture&>(fx).home().file(QStringLiteral("Model/Temp/") +
                                                                             name);
    }
    QString file(const QString& name, const QByteArray& bytes) {
        const QString path = fx.home().file(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QVariant storedPhoto() {
        return fx.value(QStringLiteral("select 照片 from 考生 where 身份证号码=?"), {Id});
    }
    void setStoredPhoto(const QVariant& value) {
        ASSERT_TRUE(fx.execute(QStringLiteral("update 考生 set 照片=? where 身份证号码=?"), {value, Id}));
    }
    QStringList temporaryFiles() const { return QDir(temp()).entryList(QDir::Files, QDir::Name); }

    testsupport::RegistrationFixture fx;
    DbOper db;
};

QImage picture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 7) % 256, (y * 13) % 256, (x * y) % 256));
    return image;
}

QByteArray encoded(const QImage& image, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format, quality));
    return bytes;
}

QByteArray randomBytes(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

TEST_F(Photos, SaveFileAppendsTheRemainderFirstThenWholeChunks) {
    struct Case {
        qsizetype size;
        QList<qint64> chunks;
    } cases[] = {{5000, {904, 2048, 2048}}, {4096, {2048, 2048}}, {2048, {2048}}, {1, {1}}, {0, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const QByteArray bytes = randomBytes(c.size);
        const QString path = file(QStringLiteral("data.bin"), bytes);
        QList<qint64> seen;
        db::setBlobChunkObserver([&seen](qint64 size) { seen.append(size); });
        ado::RecordsetPtr rs;
        ASSERT_TRUE(db.Query(RowSql, rs, false));
        EXPECT_TRUE(db.SaveFile(rs->Fields(Photo), path, false));
        db::setBlobChunkObserver({});
        EXPECT_EQ(seen, c.chunks);
        // An empty file leaves the field as it was read.
        EXPECT_EQ(rs->Fields(Photo).Value().toByteArray(), c.size ? bytes : OldPhoto);
        rs->Update();
        EXPECT_EQ(storedPhoto().toByteArray(), c.size ? bytes : OldPhoto);
        setStoredPhoto(OldPhoto);
    }
}

TEST_F(Photos, SaveFileAndOpenFileFailuresShowTheBoxOnlyWhenAsked) {
    testsupport::MessageRecorder boxes;
    ado::RecordsetPtr rs;
    ASSERT_TRUE(db.Query(RowSql, rs, false));
    EXPECT_FALSE(db.SaveFile(rs->Fields(Photo), fx.home().file(QStringLiteral("absent.bin")), false));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_FALSE(db.SaveFile(rs->Fields(Photo), fx.home().file(QStringLiteral("absent.bin")), true));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("错误信息"));
    EXPECT_EQ(boxes.last().icon, toolkit::MsgIcon::Critical);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("absent.bin")));

    // Into a folder that does not exist: nothing written, the box names the file.
    EXPECT_FALSE(db.OpenFile(rs->Fields(Photo), fx.home().file(QStringLiteral("no/such/out.bin")), true));
    EXPECT_EQ(boxes.count(), 2);
    // Onto a full disk: the box gives the system's reason, a file of that name stays as it was.
    testsupport::SmallFileSystem disk;
    ASSERT_EQ(disk.failure(), QString());
    const QString kept = disk.reach(QStringLiteral("out.bin"));
    QFile older(kept);
    ASSERT_TRUE(older.open(QIODevice::WriteOnly) && older.write("older") == 5);
    older.close();
    ASSERT_EQ(disk.fill(), QString());
    ASSERT_TRUE(db.Query(RowSql, rs, false));
    EXPECT_FALSE(db.OpenFile(rs->Fields(Photo), kept, true));
    ASSERT_EQ(boxes.count(), 3);
    EXPECT_TRUE(boxes.last().text.contains(testsupport::SmallFileSystem::fullDiskReason()))
        << boxes.last().text.toStdString();
    ASSERT_TRUE(older.open(QIODevice::ReadOnly));
    EXPECT_EQ(older.readAll(), "older");
    EXPECT_EQ(disk.files(), QStringList{QStringLiteral("out.bin")});
    ASSERT_TRUE(db.Query(RowSql, rs, false)); // a fresh row: GetChunk goes on from where it stopped
    EXPECT_TRUE(db.OpenFile(rs->Fields(Photo), fx.home().file(QStringLiteral("out.bin")), true));
    QFile out(fx.home().file(QStringLiteral("out.bin")));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), OldPhoto);
}

TEST_F(Photos, OpenFileWritesNothingForNullOrEmptyValues) {
    for (const QVariant& value : {QVariant(), QVariant(QByteArray(""))}) {
        SCOPED_TRACE(value.isValid() ? "empty" : "Null");
        setStoredPhoto(value);
        ado::RecordsetPtr rs;
        ASSERT_TRUE(db.Query(RowSql, rs, false));
        const QString path = fx.home().file(QStringLiteral("out.bin"));
        EXPECT_FALSE(db.OpenFile(rs->Fields(Photo), path, true));
        EXPECT_FALSE(QFile::exists(path));
    }
}

TEST_F(Photos, APictureStoredFromOneControlReadsBackIntoAnotherWithTheSamePixels) {
    toolkit::PictureControl source;
    const QImage original = picture(120, 90);
    source.setPicture(original);
    QString saved;
    ASSERT_TRUE(db.SaveImage(RowSql, Photo, saved, &source, false));
    EXPECT_EQ(saved, temp(QStringLiteral("Temp.bmp")));
    EXPECT_EQ(QImage::fromData(storedPhoto().toByteArray(), "BMP").convertToFormat(QImage::Format_RGB32),
              original);

    toolkit::PictureControl target;
    target.setPicture(picture(5, 5));
    QString opened;
    ASSERT_TRUE(db.OpenImage(PhotoSql, Photo, opened, &target, false));
    EXPECT_EQ(opened, temp(QStringLiteral("Temp.bmp")));
    EXPECT_EQ(target.Picture().convertToFormat(QImage::Format_RGB32), original);
    // Both temporary files are gone once they have served: no photo stays on the disk.
    EXPECT_EQ(temporaryFiles(), QStringList());
}

TEST_F(Photos, EachOpenImageLeavesItsOwnTemporaryFile) {
    const QByteArray jpeg = encoded(picture(64, 48), "JPEG");
    setStoredPhoto(jpeg);
    QString first;
    QString second;
    ASSERT_TRUE(db.OpenImage(PhotoSql, Photo, first, nullptr, false));
    QString blank = QStringLiteral("   "); // blanks choose a temporary name as well
    ASSERT_TRUE(db.OpenImage(PhotoSql, Photo, blank, nullptr, false));
    second = blank;
    EXPECT_EQ(first, temp(QStringLiteral("Temp.bmp")));
    EXPECT_EQ(second, temp(QStringLiteral("Temp(1).bmp")));
    EXPECT_EQ(temporaryFiles(), (QStringList{QStringLiteral("Temp(1).bmp"), QStringLiteral("Temp.bmp")}));
    QFile f(second);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), jpeg); // the stored bytes as they are, whatever the name says
}

TEST_F(Photos, OpenImageClearsTheControlWhenThereIsNoPictureToShow) {
    testsupport::MessageRecorder boxes;
    struct Case {
        const char* what;
        QString sql;
        QVariant stored;
        bool result;
        bool resultWithoutControl;
    } cases[] = {
        {"Null", PhotoSql, QVariant(), false, true},
        {"zero-length", PhotoSql, QByteArray(""), true, true},
        {"no row", QStringLiteral("select 照片 from 考生 where 身份证号码='none'"), OldPhoto, false, false},
        {"failed query", QStringLiteral("select 照片 from 没有这张表"), OldPhoto, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setStoredPhoto(c.stored);
        toolkit::PictureControl control;
        control.setPicture(picture(8, 8));
        QString name;
        EXPECT_EQ(db.OpenImage(c.sql, Photo, name, &control, false), c.result);
        EXPECT_FALSE(control.HasPicture());
        QString nameWithoutControl;
        EXPECT_EQ(db.OpenImage(c.sql, Photo, nameWithoutControl, nullptr, false), c.resultWithoutControl);
    }
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(temporaryFiles().isEmpty());

    // With Prompt the missing row is reported.
    QString name;
    EXPECT_FALSE(db.OpenImage(QStringLiteral("select 照片 from 考生 where 身份证号码='none'"), Photo, name,
                              nullptr, true));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("错误信息"));
}

// The window shows the photo from the row it has already read: ShowImage must give what OpenImage gives
// for every stored value, without a statement or a file of its own.
TEST_F(Photos, ShowImageShowsWhatOpenImageShowsFromTheRowAlreadyRead) {
    testsupport::MessageRecorder boxes;
    const QImage original = picture(64, 48);
    const QByteArray jpeg = encoded(original, "JPEG", 90);
    struct Case {
        const char* what;
        QString sql;
        QVariant stored;
        bool result;
        bool shows;
    } cases[] = {
        {"bitmap", PhotoSql, encoded(original, "BMP"), true, true},
        {"JPEG", PhotoSql, jpeg, true, true},
        {"Null", PhotoSql, QVariant(), false, false},
        {"zero-length", PhotoSql, QByteArray(""), true, false},
        {"no picture", PhotoSql, QByteArray("plain text, not a picture"), false, false},
        {"truncated JPEG", PhotoSql, jpeg.left(jpeg.size() * 2 / 3), false, false},
        {"no row", QStringLiteral("select 照片 from 考生 where 身份证号码='none'"), OldPhoto, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setStoredPhoto(c.stored);
        toolkit::PictureControl opened;
        QString name;
        EXPECT_EQ(db.OpenImage(c.sql, Photo, name, &opened, false), c.result);

        ado::RecordsetPtr rs;
        ASSERT_TRUE(db.Query(c.sql, rs, false));
        QStringList sent;
        db.setStatementObserver([&sent](const QString& statement) { sent << statement; });
        toolkit::PictureControl shown;
        shown.setPicture(picture(8, 8));
        EXPECT_EQ(db.ShowImage(rs, Photo, shown, false), c.result);
        db.setStatementObserver(nullptr);
        EXPECT_EQ(shown.HasPicture(), c.shows);
        EXPECT_EQ(shown.Picture(), opened.Picture());
        EXPECT_EQ(sent, QStringList());
    }
    // Without a result nothing shows either; with Prompt the failure is reported.
    toolkit::PictureControl shown;
    shown.setPicture(picture(8, 8));
    EXPECT_FALSE(db.ShowImage(nullptr, Photo, shown, false));
    EXPECT_FALSE(shown.HasPicture());
    EXPECT_EQ(boxes.count(), 0);
    setStoredPhoto(QByteArray("plain text, not a picture"));
    ado::RecordsetPtr rs;
    ASSERT_TRUE(db.Query(PhotoSql, rs, false));
    EXPECT_FALSE(db.ShowImage(rs, Photo, shown, true));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("不是可识别的图片")));
    EXPECT_TRUE(temporaryFiles().isEmpty());
}

TEST_F(Photos, OpenImageOfAStoredValueThatIsNoPictureFails) {
    testsupport::MessageRecorder boxes;
    setStoredPhoto(QByteArray("plain text, not a picture"));
    toolkit::PictureControl control;
    control.setPicture(picture(8, 8));
    QString name;
    EXPECT_FALSE(db.OpenImage(PhotoSql, Photo, name, &control, true));
    EXPECT_FALSE(control.HasPicture());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("不是可识别的图片")));
}

TEST_F(Photos, OpenImageShowsOnlyAFileWrittenFromTheStoredValue) {
    const QString stale = file(QStringLiteral("stale.bmp"), encoded(picture(10, 10), "BMP"));
    setStoredPhoto(QByteArray(""));
    toolkit::PictureControl control;
    QString name = stale;
    EXPECT_TRUE(db.OpenImage(PhotoSql, Photo, name, &control, false));
    EXPECT_FALSE(control.HasPicture());
}

TEST_F(Photos, SaveImageWithoutAFileOrARowChangesNothing) {
    testsupport::MessageRecorder boxes;
    toolkit::PictureControl empty;
    QString name;
    EXPECT_TRUE(db.SaveImage(RowSql, Photo, name, &empty, true)); // no picture: nothing to store
    EXPECT_TRUE(name.isEmpty());

    QString absent = fx.home().file(QStringLiteral("absent.jpg"));
    EXPECT_FALSE(db.SaveImage(RowSql, Photo, absent, nullptr, true));
    QString none;
    EXPECT_FALSE(db.SaveImage(RowSql, Photo, none, nullptr, true));

    QString photo = file(QStringLiteral("photo.jpg"), encoded(picture(30, 20), "JPEG"));
    EXPECT_FALSE(db.SaveImage(NoRowSql, Photo, photo, nullptr, true));

    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(temporaryFiles().isEmpty());
    EXPECT_EQ(storedPhoto().toByteArray(), OldPhoto);
}

TEST_F(Photos, SaveImageStoresANamedPictureFileAsItIs) {
    const QByteArray jpeg = encoded(picture(30, 20), "JPEG");
    QString name = file(QStringLiteral("photo.jpg"), jpeg);
    toolkit::PictureControl ignored; // a named file wins over the control
    ignored.setPicture(picture(4, 4));
    EXPECT_TRUE(db.SaveImage(RowSql, Photo, name, &ignored, false));
    EXPECT_EQ(storedPhoto().toByteArray(), jpeg);
    EXPECT_TRUE(temporaryFiles().isEmpty());
}

TEST_F(Photos, BadPictureFilesAreRefusedAndTheOldPhotoStays) {
    const QByteArray jpeg = encoded(picture(200, 150), "JPEG");
    QImage huge(8000, 5000, QImage::Format_Grayscale8); // 40 megapixels
    huge.fill(90);
    struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty.jpg", QByteArray()},
        {"truncated.jpg", jpeg.left(jpeg.size() * 2 / 3)},
        {"huge.jpg", encoded(huge, "JPEG", 30)},
        {"text.jpg", QByteArray("姓名,身份证号码\r\n张三,110101199001011234\r\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::MessageRecorder boxes;
        QString name = file(QString::fromLatin1(c.name), c.bytes);
        EXPECT_FALSE(db.SaveImage(RowSql, Photo, name, nullptr, false));
        EXPECT_EQ(boxes.count(), 0);
        EXPECT_FALSE(db.SaveImage(RowSql, Photo, name, nullptr, true));
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, QStringLiteral("错误信息"));
        EXPECT_TRUE(boxes.last().text.contains(QString::fromLatin1(c.name)))
            << boxes.last().text.toStdString();
        EXPECT_EQ(storedPhoto().toByteArray(), OldPhoto);
    }
}

// A file where Model/Temp should be: the pictures pass through the user's cache folder instead, made
// for them on a fresh account, and go again once they have served.
TEST_F(Photos, ABlockedTemporaryFolderSendsThePicturesToTheUsersCache) {
    ASSERT_TRUE(QDir(temp()).removeRecursively());
    file(QStringLiteral("Model/Temp"), "a file where the folder should be");
    QTemporaryDir user;
    const QString cache = user.filePath(QStringLiteral("cache"));
    testsupport::ScopedEnvironment cacheHome("XDG_CACHE_HOME", cache);
    testsupport::MessageRecorder boxes;

    toolkit::PictureControl control;
    control.setPicture(picture(16, 16));
    QString saved;
    EXPECT_TRUE(db.SaveImage(RowSql, Photo, saved, &control, true));
    EXPECT_EQ(QImage::fromData(storedPhoto().toByteArray(), "BMP").convertToFormat(QImage::Format_RGB32),
              picture(16, 16));

    toolkit::PictureControl shown;
    QString opened;
    EXPECT_TRUE(db.OpenImage(PhotoSql, Photo, opened, &shown, true));
    EXPECT_EQ(shown.Picture().convertToFormat(QImage::Format_RGB32), picture(16, 16));
    EXPECT_EQ(boxes.count(), 0);
    for (const QString& passedThrough : {saved, opened})
        EXPECT_TRUE(passedThrough.startsWith(cache + QStringLiteral("/qinglan/Temp/")))
            << passedThrough.toStdString();
    EXPECT_EQ(QDir(cache + QStringLiteral("/qinglan/Temp")).entryList(QDir::Files), QStringList());
}

// Neither Model/Temp nor the user's cache folder can take a file: both ways fail with a box.
TEST_F(Photos, NoUsableTemporaryFolderFailsBothWays) {
    ASSERT_TRUE(QDir(temp()).removeRecursively());
    file(QStringLiteral("Model/Temp"), "a file where the folder should be");
    const QString cache = file(QStringLiteral("cache"), "a file where the user's cache folder should be");
    testsupport::ScopedEnvironment cacheHome("XDG_CACHE_HOME", cache);
    testsupport::MessageRecorder boxes;

    toolkit::PictureControl control;
    control.setPicture(picture(16, 16));
    QString saved;
    EXPECT_FALSE(db.SaveImage(RowSql, Photo, saved, &control, true));
    EXPECT_EQ(storedPhoto().toByteArray(), OldPhoto);
    EXPECT_EQ(boxes.count(), 1);

    setStoredPhoto(encoded(picture(16, 16), "BMP"));
    QString opened;
    EXPECT_FALSE(db.OpenImage(PhotoSql, Photo, opened, &control, true));
    EXPECT_FALSE(control.HasPicture());
    EXPECT_EQ(boxes.count(), 2);
}

TEST_F(Photos, ACopyThatFailsPartWayLeavesTheStoredPhoto) {
    QString name = file(QStringLiteral("photo.bmp"), encoded(picture(200, 200), "BMP"));
    // The file shrinks once the first chunk is in, so a later chunk cannot be read whole.
    db::setBlobChunkObserver([&name](qint64) { QFile::resize(name, 10); });
    testsupport::MessageRecorder boxes;
    EXPECT_FALSE(db.SaveImage(RowSql, Photo, name, nullptr, true));
    db::setBlobChunkObserver({});
    EXPECT_EQ(boxes.count(), 0); // the copy is made with Prompt false
    EXPECT_EQ(storedPhoto().toByteArray(), OldPhoto);
}

} // namespace
