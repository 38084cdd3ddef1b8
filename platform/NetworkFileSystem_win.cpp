#include "platform/NetworkFileSystem.h"

#include <string>
#include <windows.h>

namespace platform {

bool isOnNetworkVolume(const QString& absolutePath) {
    if (absolutePath.size() < 2 || absolutePath[1] != u':')
        return false;
    const std::wstring root = absolutePath.left(2).toStdWString() + L"\\";
    return GetDriveTypeW(root.c_str()) == DRIVE_REMOTE; // a mapped network drive
}

} // namespace platform
