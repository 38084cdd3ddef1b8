#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// The build defines QINGLAN_SYSTEM_HOME (the system folder, possibly empty) and QINGLAN_INSTALLED_DATA
// (the installation's share/qinglan relative to its bin/).

namespace platform {

QString systemFolder() {
    return QStringLiteral(QINGLAN_SYSTEM_HOME);
}

bool isInstalledProgram(const QString& executableFolder) {
    return QFileInfo(QDir(executableFolder).filePath(QStringLiteral(QINGLAN_INSTALLED_DATA))).isDir();
}

QString userTemporaryFolder() {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty())
        return {};
    return QDir::cleanPath(cache + QStringLiteral("/qinglan/Temp"));
}

} // namespace platform
