#pragma once

#include <QFile>
#include <QStringList>

namespace testsupport {

// Folders where no file can be made while the object lives, as in a normal install: their permissions
// are taken down to read and search, and a process running as root (CI does) gives up its right to
// override permissions (CAP_DAC_OVERRIDE, in the effective set of the calling thread only) until the
// object goes away. Everything is restored at the end; `holds()` tells whether it took.
class ReadOnlyFolders {
public:
    explicit ReadOnlyFolders(QStringList folders);
    ~ReadOnlyFolders();
    ReadOnlyFolders(const ReadOnlyFolders&) = delete;
    ReadOnlyFolders& operator=(const ReadOnlyFolders&) = delete;

    // True when no file can be made in any of the folders now (tried, not deduced).
    bool holds() const;
    // Whether a file can be made in `folder` (it is made and removed again).
    static bool canMakeFileIn(const QString& folder);

private:
    QStringList folders_;
    QList<QFile::Permissions> previous_;
    bool droppedOverride_ = false;
};

} // namespace testsupport
