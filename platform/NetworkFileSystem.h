#pragma once

#include <QString>

namespace platform {

// True when the file (or, for a file not yet there, its folder) lies on a network file system: a
// Windows share (\\server\share, also through a mapped drive letter), NFS, SMB/CIFS and the like.
// False for a local disk, and when it cannot be told.
bool isOnNetworkFileSystem(const QString& path);

} // namespace platform
