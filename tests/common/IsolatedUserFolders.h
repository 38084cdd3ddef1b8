#pragma once

#include <QDir>
#include <QTemporaryDir>

namespace testsupport {

// The user's own folders for one test program: HOME, XDG_CACHE_HOME, XDG_CONFIG_HOME, XDG_DATA_HOME,
// XDG_STATE_HOME, XDG_RUNTIME_DIR (mode 0700, as the platform demands) and TMPDIR all point into one
// fresh temporary folder, removed when the object goes away, and the user's session bus is not
// reached. So a test neither sees what the machine's user left in his folders (a cache folder that a
// run of the client made) nor leaves anything there. Made before the QApplication, which reads them.
// On Windows the same holds for USERPROFILE, APPDATA, LOCALAPPDATA, PROGRAMDATA, TEMP and TMP.
class IsolatedUserFolders {
public:
    IsolatedUserFolders();
    IsolatedUserFolders(const IsolatedUserFolders&) = delete;
    IsolatedUserFolders& operator=(const IsolatedUserFolders&) = delete;

    // False when the folders could not be made (the environment is then left as it was).
    bool isValid() const { return valid_; }
    QString path() const { return root_.path(); }

private:
    // Makes the folders in `root` and points the environment at them (IsolatedUserFolders_posix.cpp,
    // IsolatedUserFolders_win.cpp).
    static bool pointUserFoldersInto(const QDir& root);

    QTemporaryDir root_;
    bool valid_ = false;
};

} // namespace testsupport
