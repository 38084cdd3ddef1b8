#include "tests/common/IsolatedUserFolders.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>

namespace testsupport {

namespace {

struct UserFolder {
    const char* variable;
    const char* name;
    mode_t mode;
};

// Each folder for its owner alone, but TMPDIR, which is shared like /tmp: a server that a test runs
// as another user (PostgreSQL under root) makes its own folder there.
constexpr UserFolder Folders[] = {
    {"HOME", "home", 0700},          {"XDG_CACHE_HOME", "cache", 0700}, {"XDG_CONFIG_HOME", "config", 0700},
    {"XDG_DATA_HOME", "data", 0700}, {"XDG_STATE_HOME", "state", 0700}, {"XDG_RUNTIME_DIR", "runtime", 0700},
    {"TMPDIR", "tmp", 01777},
};

// A folder with exactly `mode`, whatever the umask.
bool makeFolder(const QString& path, mode_t mode) {
    const QByteArray name = QFile::encodeName(path);
    return ::mkdir(name.constData(), mode) == 0 && ::chmod(name.constData(), mode) == 0;
}

} // namespace

bool IsolatedUserFolders::pointUserFoldersInto(const QDir& root) {
    for (const UserFolder& folder : Folders)
        if (!makeFolder(root.filePath(QLatin1String(folder.name)), folder.mode))
            return false;
    // Others may pass through to TMPDIR, not list what is here.
    if (::chmod(QFile::encodeName(root.path()).constData(), 0711) != 0)
        return false;
    for (const UserFolder& folder : Folders)
        qputenv(folder.variable, QFile::encodeName(root.filePath(QLatin1String(folder.name))));
    qunsetenv("DBUS_SESSION_BUS_ADDRESS"); // the user's session services write into his real folders
    return true;
}

} // namespace testsupport
