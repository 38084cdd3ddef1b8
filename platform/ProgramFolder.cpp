#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace platform {

QString programFolder() {
    const QString home = qEnvironmentVariable("QINGLAN_HOME");
    QString folder = home.isEmpty() ? QCoreApplication::applicationDirPath() : home;
    folder = QDir::fromNativeSeparators(folder);
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

QString programPath(const QString& relative) {
    return programFolder() + u'/' + relative;
}

} // namespace platform
