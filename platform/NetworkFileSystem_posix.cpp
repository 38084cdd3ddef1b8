#include "platform/NetworkFileSystem.h"

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#ifdef Q_OS_LINUX
#include <sys/vfs.h>
#endif

namespace platform {

namespace {

#ifdef Q_OS_LINUX
// True when statfs() names a local disk or memory file system. Reading the mount table, as
// QStorageInfo does, costs a good part of a millisecond at every start; the type's magic number from
// one system call answers for the file systems a program folder is usually on. Every other type is
// looked up by name.
bool isKnownLocalFileSystem(const QString& existingPath) {
    struct statfs info {};
    if (statfs(QFile::encodeName(existingPath).constData(), &info) != 0)
        return false;
    switch (static_cast<unsigned long>(info.f_type)) {
    case 0xEF53UL:     // ext2, ext3, ext4
    case 0x58465342UL: // xfs
    case 0x9123683EUL: // btrfs
    case 0xF2F52010UL: // f2fs
    case 0x2FC12FC1UL: // zfs
    case 0x01021994UL: // tmpfs
    case 0x794C7630UL: // overlay
        return true;
    default:
        return false;
    }
}
#endif

} // namespace

bool isOnNetworkVolume(const QString& absolutePath) {
    QFileInfo existing(absolutePath);
    while (!existing.exists() && !existing.isRoot() && existing.absolutePath() != existing.absoluteFilePath())
        existing = QFileInfo(existing.absolutePath());
#ifdef Q_OS_LINUX
    if (isKnownLocalFileSystem(existing.absoluteFilePath()))
        return false;
#endif
    const QByteArray type = QStorageInfo(existing.absoluteFilePath()).fileSystemType().toLower();
    for (const char* network :
         {"nfs", "nfs4", "cifs", "smb", "smb2", "smb3", "smbfs", "9p", "afs", "ncpfs", "ceph", "glusterfs",
          "lustre", "fuse.sshfs", "fuse.glusterfs", "fuse.davfs2", "davfs"})
        if (type == network)
            return true;
    return false;
}

} // namespace platform
