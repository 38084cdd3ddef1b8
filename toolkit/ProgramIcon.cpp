#include "toolkit/ProgramIcon.h"

#include <QDir>

// Q_INIT_RESOURCE must be used outside any namespace; the resource lives in a static library, so it
// is registered on first use.
static void registerIcons() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(icons);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace toolkit {

QIcon programIcon(const QString& name) {
    registerIcons();
    QIcon icon;
    const QDir folder(QStringLiteral(":/icons/") + name);
    for (const QString& file : folder.entryList({QStringLiteral("*.png")}, QDir::Files))
        icon.addFile(folder.filePath(file));
    return icon;
}

} // namespace toolkit
