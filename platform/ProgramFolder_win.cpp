#include "platform/ProgramFolder.h"

#include <QDir>
#include <QStandardPaths>

namespace platform {

namespace {

// A folder that Windows names in the environment, with '/' separators; empty when it names none.
QString environmentFolder(const char* variable) {
    const QString folder = qEnvironmentVariable(variable);
    return folder.isEmpty() ? QString() : QDir::cleanPath(QDir::fromNativeSeparators(folder));
}

} // namespace

QString systemFolder() {
    const QString programData = environmentFolder("ProgramData");
    return (programData.isEmpty() ? QStringLiteral("C:/ProgramData") : programData) +
           QStringLiteral("/Qinglan");
}

bool isInstalledProgram(const QString& executableFolder) {
    const QString folder = QDir::cleanPath(QDir::fromNativeSeparators(executableFolder));
    for (const char* variable : {"ProgramFiles", "ProgramW6432", "ProgramFiles(x86)"}) {
        const QString programFiles = environmentFolder(variable);
        if (!programFiles.isEmpty() && folder.startsWith(programFiles + u'/', Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString userTemporaryFolder() {
    QString local = environmentFolder("LOCALAPPDATA");
    if (local.isEmpty())
        local = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (local.isEmpty())
        return {};
    return QDir::cleanPath(local + QStringLiteral("/Qinglan/Temp"));
}

} // namespace platform
