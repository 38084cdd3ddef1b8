#include "platform/FilePermissions.h"

namespace platform {

bool setFilePermissions(QFileDevice& file, QFileDevice::Permissions permissions) {
    return file.setPermissions(permissions);
}

} // namespace platform
