#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

// What an installation is, and where its system folder lies, each system says for itself
// (ProgramFolder_posix.cpp, ProgramFolder_win.cpp).

namespace platform {
namespace {

QString withoutTrailingSeparator(QString folder) {
    folder = QDir::fromNativeSeparators(folder);
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

// Whether files can be made in `folder` (creating it when missing): tried, since permissions alone
// do not tell (an administrator's rights, a read-only mount).
bool canWriteIn(const QString& folder) {
    if (!QDir().mkpath(folder))
        return false;
    QTemporaryFile probe(folder + QStringLiteral("/probe"));
    return probe.open();
}

// Creates `folder` and the missing folders above it for their owner alone, as the user's own folders
// are made (a candidate's photo passes through it); folders that exist are left as they are.
void makeOwnFolder(const QString& folder) {
    const QFileInfo info(folder);
    if (info.exists())
        return;
    makeOwnFolder(info.absolutePath());
    QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool usesSystemFolder() {
    return qEnvironmentVariable("QINGLAN_HOME").isEmpty() && !systemFolder().isEmpty() &&
           isInstalledProgram(QCoreApplication::applicationDirPath());
}

// The folder above `path` (or `path` itself) that lies nearest to it and exists, as the system resolves
// it (links followed); empty when none does. The "." and ".." of `path` go first, as written.
QString nearestExistingFolder(const QString& path) {
    QString at = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    while (!QFileInfo::exists(at)) {
        const QString above = QFileInfo(at).path();
        if (above == at)
            return {};
        at = above;
    }
    return QFileInfo(at).canonicalFilePath();
}

// Whether `path` lies in `folder` or is it. The part of `path` that does not exist yet cannot be the
// folder; from the nearest folder that exists the walk goes up through resolved folders, each compared
// as QFileInfo compares files (case-insensitively where the system's names are).
bool liesWithin(const QString& path, const QString& folder) {
    const QFileInfo target(folder);
    if (!target.isDir())
        return false;
    for (QString at = nearestExistingFolder(path); !at.isEmpty();) {
        if (QFileInfo(at) == target)
            return true;
        const QString above = QFileInfo(at).path();
        if (above == at)
            return false;
        at = above;
    }
    return false;
}

} // namespace

QString programFolder() {
    const QString home = qEnvironmentVariable("QINGLAN_HOME");
    if (!home.isEmpty())
        return withoutTrailingSeparator(home);
    if (usesSystemFolder())
        return withoutTrailingSeparator(systemFolder());
    return withoutTrailingSeparator(QCoreApplication::applicationDirPath());
}

QString programPath(const QString& relative) {
    return programFolder() + u'/' + relative;
}

QString temporaryFolder() {
    const QString own = programPath(QStringLiteral("Model/Temp"));
    if (!usesSystemFolder() && canWriteIn(own))
        return own;
    const QString user = userTemporaryFolder();
    if (user.isEmpty())
        return own;
    makeOwnFolder(user);
    return user;
}

void removeTemporaryPictures(const QString& temporary) {
    const QDir folder(temporary);
    static const QRegularExpression name(QStringLiteral(R"(^Temp(\(\d+\))?\.bmp$)"),
                                         QRegularExpression::CaseInsensitiveOption);
    // Prefix and suffix are compared first, so that the expression is compiled only when a picture
    // is there (a name filter would have QDir compile one at every start).
    for (const QString& file : folder.entryList(QDir::Files))
        if (file.startsWith(QLatin1String("Temp"), Qt::CaseInsensitive) &&
            file.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive) && name.match(file).hasMatch())
            QFile::remove(folder.filePath(file));
}

QString programFolderHolding(const QString& path) {
    for (const QString& folder :
         {programFolder(), withoutTrailingSeparator(QCoreApplication::applicationDirPath())})
        if (!path.isEmpty() && liesWithin(path, folder))
            return folder;
    return {};
}

QString programFolderRule() {
    if (systemFolder().isEmpty())
        return QStringLiteral("环境变量 QINGLAN_HOME，否则本程序所在的目录");
    return QStringLiteral("环境变量 QINGLAN_HOME，否则安装的程序用 %1，否则本程序所在的目录")
        .arg(QDir::toNativeSeparators(systemFolder()));
}

} // namespace platform
