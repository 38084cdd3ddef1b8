#include "tests/common/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testsupport {

TempHome::TempHome() {
    hadPrevious_ = qEnvironmentVariableIsSet("QINGLAN_HOME");
    previous_ = qgetenv("QINGLAN_HOME");
    QDir(dir_.path()).mkpath(QStringLiteral("Model"));
    qputenv("QINGLAN_HOME", QDir::fromNativeSeparators(dir_.path()).toUtf8());
}

TempHome::~TempHome() {
    if (hadPrevious_)
        qputenv("QINGLAN_HOME", previous_);
    else
        qunsetenv("QINGLAN_HOME");
}

QString TempHome::path() const {
    return QDir::fromNativeSeparators(dir_.path());
}

QString TempHome::file(const QString& relative) const {
    return path() + u'/' + relative;
}

QString TempHome::sqliteDataSource(const QString& name) const {
    QFile database(file(name)); // an empty file is an empty SQLite database
    if (!database.exists()) {
        QDir().mkpath(QFileInfo(database.fileName()).absolutePath());
        database.open(QIODevice::WriteOnly);
    }
    return QStringLiteral("sqlite:") + name;
}

} // namespace testsupport
