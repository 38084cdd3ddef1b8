#pragma once

#include <QFileDevice>

namespace platform {

// Gives the open file `file` the permissions `permissions`. Permissions that grant nothing to the
// group and to others (a secret key, a configuration with a password) keep the file to its owner: the
// mode bits on Linux; on Windows, whose read-only flag is all that Qt sets, an access list that grants
// the owner alone and inherits nothing from the folder. False when the system refused.
bool setFilePermissions(QFileDevice& file, QFileDevice::Permissions permissions);

// Whether `permissions` grant nothing to the group and to others.
bool isOwnerOnly(QFileDevice::Permissions permissions);

} // namespace platform
