#include "platform/NetworkFileSystem.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace platform {

bool isOnNetworkFileSystem(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (absolute.startsWith(QLatin1String("//")) || absolute.startsWith(QLatin1String("\\\\")))
        return true; // a UNC path
#ifdef Q_OS_WIN
    if (absolute.size() >= 2 && absolute[1] == u':') {
        const std::wstring root = absolute.left(2).toStdWString() + L"\\";
        return GetDriveTypeW(root.c_str()) == DRIVE_REMOTE;
    }
    return false;
#else
    QFileInfo existing(absolute);
    while (!existing.exists() && !existing.isRoot() && existing.absolutePath() != existing.absoluteFilePath())
        existing = QFileInfo(existing.absolutePath());
    const QByteArray type = QStorageInfo(existing.absoluteFilePath()).fileSystemType().toLower();
    for (const char* network :
         {"nfs", "nfs4", "cifs", "smb", "smb2", "smb3", "smbfs", "9p", "afs", "ncpfs", "ceph", "glusterfs",
          "lustre", "fuse.sshfs", "fuse.glusterfs", "fuse.davfs2", "davfs"})
        if (type == network)
            return true;
    return false;
#endif
}

} // namespace platform
