// Where the temporary picture files go: Model/Temp in the program folder when files can be made
// there, else qinglan/Temp in the user's cache folder, made when missing. The same rule holds whether
// the user's cache folder exists already (the client ran before) or not (a fresh account).
#include "platform/ProgramFolder.h"
#include "tests/common/ReadOnlyFolders.h"
#include "tests/common/ScopedEnvironment.h"
#include "tests/common/TempHome.h"
#include "tests/platform/ReadOnlyMount.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <tuple>

namespace {

using testsupport::ReadOnlyFolders;

// What stands in the way of Model/Temp in the program folder.
enum class ProgramFolder {
    Usable,                  // nothing: Model/Temp is made there
    TempIsAFile,             // a file where the folder Model/Temp should be
    TempWithoutWriteRights,  // Model/Temp exists, without write rights for the user
    ModelWithoutWriteRights, // the program folder and its Model/ without write rights, no Model/Temp
    ReadOnlyFileSystem,      // the program folder on a read-only mount, no Model/Temp
};

struct Case {
    const char* name;
    ProgramFolder folder;
    bool toTheCache;
};

const Case Cases[] = {
    {"Usable", ProgramFolder::Usable, false},
    {"TempIsAFile", ProgramFolder::TempIsAFile, true},
    {"TempWithoutWriteRights", ProgramFolder::TempWithoutWriteRights, true},
    {"ModelWithoutWriteRights", ProgramFolder::ModelWithoutWriteRights, true},
    {"ReadOnlyFileSystem", ProgramFolder::ReadOnlyFileSystem, true},
};

constexpr QFile::Permissions OwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions Everyone = OwnerOnly | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                        QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

// The user's cache folder (XDG_CACHE_HOME) in a fresh folder of its own, existing with qinglan/Temp
// inside or not existing at all.
class UserCache {
public:
    explicit UserCache(bool exists)
        : root_(QDir(dir_.path()).filePath(QStringLiteral("cache"))), environment_("XDG_CACHE_HOME", root_) {
        if (exists)
            QDir().mkpath(temporaryFolder());
    }
    QString root() const { return root_; }
    QString temporaryFolder() const { return root_ + QStringLiteral("/qinglan/Temp"); }

private:
    QTemporaryDir dir_;
    QString root_;
    testsupport::ScopedEnvironment environment_;
};

class TemporaryFolderRule : public ::testing::TestWithParam<std::tuple<Case, bool>> {};

TEST_P(TemporaryFolderRule, IsTheProgramFolderWhereFilesCanBeMadeElseTheUsersCache) {
    const auto& [c, cacheExists] = GetParam();
    testsupport::TempHome home;
    const UserCache cache(cacheExists);
    const QString own = home.file(QStringLiteral("Model/Temp"));

    std::optional<QString> chosen;
    switch (c.folder) {
    case ProgramFolder::Usable:
        chosen = platform::temporaryFolder();
        break;
    case ProgramFolder::TempIsAFile: {
        QFile file(own);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        chosen = platform::temporaryFolder();
        break;
    }
    case ProgramFolder::TempWithoutWriteRights: {
        ASSERT_TRUE(QDir().mkpath(own));
        const ReadOnlyFolders readOnly({own});
        ASSERT_TRUE(readOnly.holds());
        chosen = platform::temporaryFolder();
        break;
    }
    case ProgramFolder::ModelWithoutWriteRights: {
        const ReadOnlyFolders readOnly({home.path(), home.file(QStringLiteral("Model"))});
        ASSERT_TRUE(readOnly.holds());
        chosen = platform::temporaryFolder();
        break;
    }
    case ProgramFolder::ReadOnlyFileSystem:
        chosen = platformtest::onReadOnlyMount(home.path(), [] { return platform::temporaryFolder(); });
        if (!chosen)
            GTEST_SKIP() << "no read-only mount can be made here (needs the right to mount, or user "
                            "namespaces)";
        break;
    }

    const QString expected = c.toTheCache ? cache.temporaryFolder() : own;
    ASSERT_EQ(chosen->toStdString(), expected.toStdString());
    EXPECT_TRUE(QFileInfo(expected).isDir());
    EXPECT_TRUE(ReadOnlyFolders::canMakeFileIn(expected));
    if (c.toTheCache && !cacheExists) { // made for the user alone, as his own folders are
        for (const QString& made : {cache.root(), cache.root() + QStringLiteral("/qinglan"), expected})
            EXPECT_EQ(QFile::permissions(made) & Everyone, OwnerOnly) << made.toStdString();
    }
    if (!c.toTheCache) {
        EXPECT_EQ(QFileInfo::exists(cache.root()), cacheExists); // no cache folder made for nothing
    }

    // What stood in the program folder's way is left as it was.
    switch (c.folder) {
    case ProgramFolder::Usable:
        break;
    case ProgramFolder::TempIsAFile:
        EXPECT_TRUE(QFileInfo(own).isFile());
        break;
    case ProgramFolder::TempWithoutWriteRights:
        EXPECT_EQ(QDir(own).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        break;
    case ProgramFolder::ModelWithoutWriteRights:
    case ProgramFolder::ReadOnlyFileSystem:
        EXPECT_FALSE(QFileInfo::exists(own));
        break;
    }
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<Case, bool>>& param) {
    return std::string(std::get<0>(param.param).name) +
           (std::get<1>(param.param) ? "_CacheExists" : "_NoCacheYet");
}

INSTANTIATE_TEST_SUITE_P(EachCase, TemporaryFolderRule,
                         ::testing::Combine(::testing::ValuesIn(Cases), ::testing::Bool()), caseName);

// Neither folder can be used: the cache folder is still the one named, so that writing the picture
// file fails there with its name, and nothing is made in its place.
TEST(TemporaryFolder, WhenNeitherCanBeUsedTheCacheFolderIsNamed) {
    testsupport::TempHome home;
    const UserCache cache(false);
    for (const QString& blocked : {home.file(QStringLiteral("Model/Temp")), cache.root()}) {
        QFile file(blocked);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << blocked.toStdString();
    }
    EXPECT_EQ(platform::temporaryFolder(), cache.temporaryFolder());
    EXPECT_TRUE(QFileInfo(cache.root()).isFile());
    EXPECT_FALSE(ReadOnlyFolders::canMakeFileIn(cache.temporaryFolder()));
}

} // namespace
