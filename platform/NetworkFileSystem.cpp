#include "platform/NetworkFileSystem.h"

#include <QFileInfo>

namespace platform {

bool isOnNetworkFileSystem(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (absolute.startsWith(QLatin1String("//")) || absolute.startsWith(QLatin1String("\\\\")))
        return true; // a UNC path
    return isOnNetworkVolume(absolute);
}

} // namespace platform
