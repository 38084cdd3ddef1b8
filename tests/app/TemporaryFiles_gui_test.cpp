// No candidate's photo stays on the disk: the temporary picture files go as soon as they have served,
// those a crash left go at start-up, and a program folder where no file can be made sends them to the
// user's own cache folder, where the photo still shows and is stored.
#include "platform/ProgramFolder.h"
#include "tests/app/MainWindowTestSupport.h"
#include "tests/app/PrintedPdf.h"
#include "toolkit/PictureControl.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using clienttest::writePicture;

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

void touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write("x");
}

class TemporaryFiles : public clienttest::MainWindowTest {
protected:
    QString tempFolder() { return db.home().file(QStringLiteral("Model/Temp")); }

    // Opens the window on a candidate with a stored photo, chooses another and submits it.
    void openChooseAndSubmit() {
        clienttest::ScriptedFileDialog dialogs;
        dialogs.choose(writePicture(db.home(), QStringLiteral("new.jpg"), {45, 60}, Qt::darkGreen, "JPG"));
        frmMain* w = open(Known);
        ASSERT_TRUE(find<toolkit::PictureControl>(w, "Image1")->HasPicture()); // the stored one
        QTest::mouseClick(find<QPushButton>(w, "Command12"), Qt::LeftButton);
        QTest::mouseClick(find<QPushButton>(w, "Command6"), Qt::LeftButton);
        EXPECT_EQ(find<QLabel>(w, "Label6")->text(), QStringLiteral("提示：提交成功！"));
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(QImage::fromData(column(QStringLiteral("照片"), Known).toByteArray()).size(),
                  QSize(45, 60));
    }

    void addCandidateWithPhoto() {
        QImage old(30, 40, QImage::Format_RGB32);
        old.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        old.save(&buffer, "BMP");
        ASSERT_TRUE(db.addCandidate(Known, {{QStringLiteral("照片"), bytes}}));
    }
};

TEST_F(TemporaryFiles, StartUpDeletesLeftPicturesAndNothingElse) {
    for (const char* name : {"Temp.bmp", "Temp(1).bmp", "Temp(12).bmp", "notes.txt", "Temporary.bmp"})
        touch(tempFolder() + u'/' + QString::fromLatin1(name));
    ASSERT_EQ(Startup::Run(), Startup::Outcome::Ready);
    EXPECT_EQ(filesIn(tempFolder()),
              (QStringList{QStringLiteral("Temporary.bmp"), QStringLiteral("notes.txt")}));
}

TEST_F(TemporaryFiles, NoPhotoStaysInTheTemporaryFolderAfterTheWindowCloses) {
    addCandidateWithPhoto();
    openChooseAndSubmit();
    EXPECT_EQ(filesIn(tempFolder()), QStringList());
}

// Where no file can be made in the program folder (an installed, read-only one; here a file stands
// where Model/Temp should be, which stops an administrator as well), the user's cache folder serves.
TEST_F(TemporaryFiles, AFolderWhereNoFileCanBeMadeSendsThemToTheUsersCache) {
    QTemporaryDir cache;
    testsupport::ScopedEnvironment cacheHome("XDG_CACHE_HOME", cache.path());
    ASSERT_TRUE(QDir(tempFolder()).removeRecursively());
    touch(tempFolder());
    const QString userTemp = QDir::fromNativeSeparators(cache.path()) + QStringLiteral("/qinglan/Temp");
    EXPECT_EQ(platform::temporaryFolder(), userTemp);
    ASSERT_EQ(Startup::Run(), Startup::Outcome::Ready);
    EXPECT_EQ(boxes.count(), 0);

    addCandidateWithPhoto();
    openChooseAndSubmit();
    EXPECT_EQ(filesIn(userTemp), QStringList());
    EXPECT_TRUE(QFileInfo(tempFolder()).isFile()); // untouched
}

} // namespace
