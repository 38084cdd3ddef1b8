#include "tests/common/IsolatedUserFolders.h"

#include <QDir>

namespace testsupport {

namespace {

// The folders of the user that Windows names in the environment, which the programs read there.
constexpr struct {
    const char* variable;
    const char* name;
} Folders[] = {
    {"USERPROFILE", "home"},        {"APPDATA", "roaming"}, {"LOCALAPPDATA", "local"},
    {"PROGRAMDATA", "programdata"}, {"TEMP", "tmp"},        {"TMP", "tmp"},
};

} // namespace

bool IsolatedUserFolders::pointUserFoldersInto(const QDir& root) {
    for (const auto& folder : Folders)
        if (!root.mkpath(QLatin1String(folder.name)))
            return false;
    for (const auto& folder : Folders)
        qputenv(folder.variable,
                QDir::toNativeSeparators(root.filePath(QLatin1String(folder.name))).toLocal8Bit());
    return true;
}

} // namespace testsupport
