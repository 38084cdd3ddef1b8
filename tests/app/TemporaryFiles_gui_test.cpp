// No candidate's photo stays on the disk: the temporary picture files go as soon as they have served,
// those a crash left go at start-up, and a program folder where no file can be made sends them to the
// user's own cache folder, where the photo still shows and is stored.
#include "platform/ProgramFolder.h"
#include "tests/app/MainWindowTestSupport.h"
#include "tests/app/PrintedPdf.h"
#include "tests/common/PictureBytes.h"
#include "tests/common/ReadOnlyFolders.h"
#include "toolkit/PictureControl.h"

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

    // A green picture of 45 x 60 for the candidate to choose.
    QString newPicture() {
        return writePicture(db.home(), QStringLiteral("new.jpg"), {45, 60}, Qt::darkGreen, "JPG");
    }

    // Opens the window on a candidate with a stored photo, chooses the picture file `chosen` (of 45 x 60)
    // and submits it.
    void openChooseAndSubmit(const QString& chosen) {
        clienttest::ScriptedFileDialog dialogs;
        dialogs.choose(chosen);
        app::frmMain* w = open(Known);
        ASSERT_TRUE(find<toolkit::PictureControl>(w, "Image1")->HasPicture()); // the stored one
        QTest::mouseClick(find<QPushButton>(w, "Command12"), Qt::LeftButton);
        QTest::mouseClick(find<QPushButton>(w, "Command6"), Qt::LeftButton);
        EXPECT_EQ(find<QLabel>(w, "Label6")->text(), QStringLiteral("提示：提交成功！"));
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(QImage::fromData(column(QStringLiteral("照片"), Known).toByteArray()).size(),
                  QSize(45, 60));
    }

    // The photo stored for the candidate: red, 30 x 40.
    static QImage storedPhoto() {
        QImage photo(30, 40, QImage::Format_RGB32);
        photo.fill(Qt::red);
        return photo;
    }

    void addCandidateWithPhoto() {
        ASSERT_TRUE(db.addCandidate(
            Known, {{QStringLiteral("照片"), testsupport::pictureBytes(storedPhoto(), "BMP")}}));
    }
};

TEST_F(TemporaryFiles, StartUpDeletesLeftPicturesAndNothingElse) {
    for (const char* name : {"Temp.bmp", "Temp(1).bmp", "Temp(12).bmp", "notes.txt", "Temporary.bmp"})
        touch(tempFolder() + u'/' + QString::fromLatin1(name));
    ASSERT_EQ(app::Startup::run(), app::Startup::Outcome::Ready);
    EXPECT_EQ(filesIn(tempFolder()),
              (QStringList{QStringLiteral("Temporary.bmp"), QStringLiteral("notes.txt")}));
}

TEST_F(TemporaryFiles, NoPhotoStaysInTheTemporaryFolderAfterTheWindowCloses) {
    addCandidateWithPhoto();
    openChooseAndSubmit(newPicture());
    EXPECT_EQ(filesIn(tempFolder()), QStringList());
}

// Opening the window reads the candidate's row once: the photo is decoded from the row's bytes, not
// read again into a file.
TEST_F(TemporaryFiles, OpeningTheWindowReadsThePhotoWithTheRowAndWritesNoFile) {
    addCandidateWithPhoto();
    QStringList candidateStatements;
    app::Runtime::db().setStatementObserver([&](const QString& statement) {
        if (statement.contains(QStringLiteral("考生")))
            candidateStatements << statement;
    });
    app::frmMain* w = open(Known);
    app::Runtime::db().setStatementObserver(nullptr);
    EXPECT_EQ(candidateStatements.size(), 1) << candidateStatements.join(u'\n').toStdString();
    EXPECT_EQ(find<toolkit::PictureControl>(w, "Image1")->Picture().convertToFormat(QImage::Format_RGB32),
              storedPhoto());
    EXPECT_EQ(filesIn(tempFolder()), QStringList());
}

// A program folder where no file can be made (a normal install; here made read-only in a way that holds
// for root as well): the temporary files go to the user's cache folder, where the photo still shows, is
// stored and prints, and goes again once it has served.
TEST_F(TemporaryFiles, AReadOnlyProgramFolderSendsThemToTheUsersCache) {
    QTemporaryDir cache;
    QTemporaryDir elsewhere;
    testsupport::ScopedEnvironment cacheHome("XDG_CACHE_HOME", cache.path());
    const QString userTemp = QDir::fromNativeSeparators(cache.path()) + QStringLiteral("/qinglan/Temp");
    const QString pdf = elsewhere.filePath(QStringLiteral("ticket.pdf"));
    testsupport::ScopedEnvironment printer("QINGLAN_PRINTER", QStringLiteral("pdf:") + pdf);
    addCandidateWithPhoto();
    const QString chosen = newPicture();
    // No database can be written inside a read-only folder (the engine makes its journal beside the
    // file): the file lies elsewhere, and Model/exam.db is a link to it, so that Config.ini stays.
    app::Runtime::db().CloseDataBase();
    const QString moved = elsewhere.filePath(QStringLiteral("exam.db"));
    ASSERT_TRUE(QFile::rename(db.databaseFile(), moved));
    ASSERT_TRUE(QFile::link(moved, db.databaseFile()));
    ASSERT_TRUE(QDir(tempFolder()).removeRecursively());

    {
        testsupport::ReadOnlyFolders readOnly({db.home().path(), db.home().file(QStringLiteral("Model"))});
        ASSERT_TRUE(readOnly.holds());
        EXPECT_EQ(platform::temporaryFolder(), userTemp);
        ASSERT_EQ(app::Startup::run(), app::Startup::Outcome::Ready);
        EXPECT_EQ(boxes.count(), 0);

        openChooseAndSubmit(chosen); // the stored photo shows; the chosen one is stored
        EXPECT_EQ(filesIn(userTemp), QStringList());

        ASSERT_TRUE(db.execute(QStringLiteral("update 考生 set 审核=1, 通过=1, 考场编号=1, 座位号=3")));
        app::Runtime::ExamPhase = QStringLiteral("打印准考证");
        app::frmMain* w = open(Known);
        ASSERT_TRUE(find<toolkit::PictureControl>(w, "Image1")->HasPicture());
        QTest::mouseClick(find<QPushButton>(w, "Command9"), Qt::LeftButton);
        ASSERT_EQ(boxes.count(), 0);
        const QImage printed = testsupport::PrintedPdf(pdf).largestImage();
        ASSERT_FALSE(printed.isNull()) << "the ticket holds no photo";
        const QColor centre = printed.pixelColor(printed.width() / 2, printed.height() / 2);
        EXPECT_LT(centre.red(), 60);
        EXPECT_LT(centre.blue(), 60);
        EXPECT_GT(centre.green(), 80); // Qt::darkGreen
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(filesIn(userTemp), QStringList());
    }
    EXPECT_FALSE(QFileInfo::exists(tempFolder())); // nothing was made in the program folder
}

} // namespace
