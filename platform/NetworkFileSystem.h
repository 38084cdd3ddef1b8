#pragma once

#include <QString>

namespace platform {

// True when the file (or, for a file not yet there, its folder) lies on a network file system: a
// Windows share (\\server\share, also through a mapped drive letter), NFS, SMB/CIFS and the like.
// False for a local disk, and when it cannot be told.
bool isOnNetworkFileSystem(const QString& path);

// The same for an absolute path that is not a UNC one, each system by its own means: the drive's type
// on Windows (GetDriveTypeW, DRIVE_REMOTE for a mapped network drive), the file system's type
// elsewhere (NetworkFileSystem_win.cpp, NetworkFileSystem_posix.cpp).
bool isOnNetworkVolume(const QString& absolutePath);

} // namespace platform
