// platform::AtomicFile and platform::StagedFile: a file replaced whole or not at all, also on a small
// file system of the test's own that is full to its last byte.
#include "platform/AtomicFile.h"
#include "platform/StagedFile.h"
#include "tests/common/QStringPrinter.h"
#include "tests/common/SmallFileSystem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

using platform::AtomicFile;
using platform::StagedFile;
using testsupport::SmallFileSystem;

namespace {

const QByteArray OldContent = "the old file, which must stay as it is\n";
const AtomicFile::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
const AtomicFile::Permissions OwnerWritesGroupReads = OwnerOnly | QFileDevice::ReadGroup;

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// A file as a test prepares it, written without the code under test.
void put(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions = {}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) << path.toStdString();
    file.close();
    if (permissions) {
        ASSERT_TRUE(QFile::setPermissions(path, permissions));
    }
}

QFileDevice::Permissions ownerAndGroupBits(const QString& path) {
    return QFile::permissions(path) &
           (OwnerOnly | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup |
            QFileDevice::ReadOther | QFileDevice::WriteOther);
}

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// A way of writing a file: true when it reports the file written, with *error otherwise.
using Writer = std::function<bool(const QString& path, QString* error)>;

struct WriterCase {
    const char* name;
    Writer write;
};

const QList<WriterCase>& writers() {
    static const QList<WriterCase> cases = {
        {"in one call",
         [](const QString& path, QString* error) {
             return AtomicFile::writeWhole(path, QByteArray(100, 'n'), error);
         }},
        {"in many writes",
         [](const QString& path, QString* error) {
             AtomicFile file(path);
             bool written = file.open();
             for (int i = 0; i < 1000; ++i)
                 written = written && file.write(QByteArray(100, 'n'));
             written = written && file.commit();
             *error = file.errorString();
             return written;
         }},
        {"readable by its owner only",
         [](const QString& path, QString* error) {
             return AtomicFile::writeWhole(path, QByteArray(100, 'n'), error, OwnerOnly);
         }},
        {"larger than the whole file system",
         [](const QString& path, QString* error) {
             return AtomicFile::writeWhole(path, QByteArray(2 * 1024 * 1024, 'n'), error);
         }},
    };
    return cases;
}

TEST(AtomicFile, OnAFullDiskTheOldFileStaysAndTheSystemSaysWhy) {
    for (const WriterCase& c : writers()) {
        SCOPED_TRACE(c.name);
        SmallFileSystem disk;
        ASSERT_EQ(disk.failure(), QString());
        put(disk.reach(QStringLiteral("old.txt")), OldContent);
        ASSERT_EQ(disk.fill(), QString());

        QString error;
        EXPECT_FALSE(c.write(disk.reach(QStringLiteral("old.txt")), &error));
        EXPECT_EQ(error, SmallFileSystem::fullDiskReason());
        EXPECT_EQ(contentOf(disk.reach(QStringLiteral("old.txt"))), OldContent);
        error.clear();
        EXPECT_FALSE(c.write(disk.reach(QStringLiteral("new.txt")), &error));
        EXPECT_EQ(error, SmallFileSystem::fullDiskReason());
        EXPECT_EQ(disk.files(), QStringList{QStringLiteral("old.txt")}); // no temporary file left
    }
}

TEST(AtomicFile, ReplacesTheFileWholeWithThePermissionsAskedForOrTheOldOnes) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("file.txt"));
    put(path, OldContent, OwnerWritesGroupReads);
    AtomicFile file(path);
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.write("new "));
    ASSERT_TRUE(file.write("content"));
    EXPECT_EQ(contentOf(path), OldContent); // nothing is replaced before the commit
    ASSERT_TRUE(file.commit()) << file.errorString().toStdString();
    EXPECT_EQ(file.errorString(), QString());
    EXPECT_EQ(contentOf(path), "new content");
    EXPECT_EQ(ownerAndGroupBits(path), OwnerWritesGroupReads);

    ASSERT_TRUE(AtomicFile::writeWhole(path, "secret", nullptr, OwnerOnly));
    EXPECT_EQ(ownerAndGroupBits(path), OwnerOnly);
    const QString fresh = dir.filePath(QStringLiteral("fresh.txt"));
    ASSERT_TRUE(AtomicFile::writeWhole(fresh, "secret", nullptr, OwnerOnly));
    EXPECT_EQ(ownerAndGroupBits(fresh), OwnerOnly);
    EXPECT_EQ(filesIn(dir.path()), (QStringList{QStringLiteral("file.txt"), QStringLiteral("fresh.txt")}));
}

TEST(AtomicFile, AFileNotCommittedIsDiscarded) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("file.txt"));
    put(path, OldContent);
    {
        AtomicFile file(path);
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.write("half of it"));
    }
    EXPECT_EQ(contentOf(path), OldContent);
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("file.txt")});

    QString error;
    EXPECT_FALSE(AtomicFile::writeWhole(dir.filePath(QStringLiteral("no folder/file.txt")), "x", &error));
    EXPECT_FALSE(error.isEmpty());
}

bool isCharacterDevice(const char* path) {
    struct stat info {};
    return stat(path, &info) == 0 && S_ISCHR(info.st_mode);
}

TEST(AtomicFile, ADeviceIsWrittenStraightAndNeverReplaced) {
    // Some machines have plain files there; only the devices themselves tell anything.
    if (!isCharacterDevice("/dev/null") || !isCharacterDevice("/dev/full"))
        GTEST_SKIP() << "/dev/null or /dev/full is not a character device here";
    EXPECT_TRUE(AtomicFile::writeWhole(QStringLiteral("/dev/null"), "bytes"));
    QString error;
    EXPECT_FALSE(AtomicFile::writeWhole(QStringLiteral("/dev/full"), "bytes", &error));
    EXPECT_EQ(error, SmallFileSystem::fullDiskReason());
    EXPECT_TRUE(isCharacterDevice("/dev/null"));
    EXPECT_TRUE(isCharacterDevice("/dev/full"));
}

// A writer that, as Qt's print engine, never says that the system refused its bytes.
void writeWithoutLooking(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

StagedFile::Defect notOfSize(qint64 size) {
    return [size](const QString& path) -> std::optional<QString> {
        if (QFile(path).size() != size)
            return QStringLiteral("incomplete");
        return std::nullopt;
    };
}

TEST(StagedFile, OnAFullDiskTheOldFileStaysAndTheSystemSaysWhyTheWriterStopped) {
    SmallFileSystem disk;
    ASSERT_EQ(disk.failure(), QString());
    const QString path = disk.reach(QStringLiteral("old.pdf"));
    put(path, OldContent);
    ASSERT_EQ(disk.fill(), QString());

    StagedFile staged(path);
    ASSERT_TRUE(staged.create()) << staged.errorString().toStdString(); // an empty file takes no block
    writeWithoutLooking(staged.temporaryPath(), QByteArray(100 * 1024, 'p'));
    EXPECT_FALSE(staged.commit(notOfSize(100 * 1024)));
    EXPECT_TRUE(staged.errorString().contains(QStringLiteral("incomplete")))
        << staged.errorString().toStdString();
    EXPECT_TRUE(staged.errorString().contains(SmallFileSystem::fullDiskReason()))
        << staged.errorString().toStdString();
    EXPECT_EQ(contentOf(path), OldContent);
}

TEST(StagedFile, PutsInPlaceOnlyWhatTheCheckAccepts) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tickets.pdf"));
    put(path, OldContent, OwnerWritesGroupReads);
    {
        StagedFile staged(path);
        ASSERT_TRUE(staged.create()) << staged.errorString().toStdString();
        EXPECT_EQ(QFileInfo(staged.temporaryPath()).absolutePath(), QFileInfo(path).absolutePath());
        writeWithoutLooking(staged.temporaryPath(), "refused");
        EXPECT_FALSE(staged.commit(notOfSize(1)));
        EXPECT_EQ(staged.errorString(), QStringLiteral("incomplete"));
    }
    EXPECT_EQ(contentOf(path), OldContent);
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("tickets.pdf")});

    StagedFile staged(path);
    ASSERT_TRUE(staged.create()) << staged.errorString().toStdString();
    writeWithoutLooking(staged.temporaryPath(), "accepted");
    ASSERT_TRUE(staged.commit(notOfSize(8))) << staged.errorString().toStdString();
    EXPECT_EQ(contentOf(path), "accepted");
    EXPECT_EQ(ownerAndGroupBits(path), OwnerWritesGroupReads);
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("tickets.pdf")});
}

} // namespace
