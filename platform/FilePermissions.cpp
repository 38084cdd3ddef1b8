#include "platform/FilePermissions.h"

namespace platform {

bool isOwnerOnly(QFileDevice::Permissions permissions) {
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    return !(permissions & others);
}

} // namespace platform
