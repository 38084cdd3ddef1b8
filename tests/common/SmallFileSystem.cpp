#include "tests/common/SmallFileSystem.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <cerrno>
#include <sys/statvfs.h>
#include <unistd.h>

namespace testsupport {

namespace {

const QString FillerName = QStringLiteral("filler");

} // namespace

SmallFileSystem::SmallFileSystem(int kilobytes) {
    mountPoint_ = QDir(dir_.path()).filePath(QStringLiteral("disk"));
    if (!dir_.isValid() || !QDir().mkpath(mountPoint_)) {
        failure_ = QStringLiteral("cannot make the mount point in the temporary folder");
        return;
    }
    asRoot_ = geteuid() == 0;
    QStringList arguments;
    if (!asRoot_)
        arguments << QStringLiteral("--user") << QStringLiteral("--map-root-user");
    // The holder stays until its standard input closes: when this object goes, or when the test
    // process ends in any way.
    arguments << QStringLiteral("--mount") << QStringLiteral("sh") << QStringLiteral("-c")
              << QStringLiteral(
                     "mount -t tmpfs -o size=\"$2\"k tmpfs \"$1\" && echo mounted && exec cat >/dev/null")
              << QStringLiteral("holder") << mountPoint_ << QString::number(kilobytes);
    holder_.start(QStringLiteral("unshare"), arguments);
    if (!holder_.waitForStarted(10000)) {
        failure_ = QStringLiteral("cannot start unshare (util-linux): ") + holder_.errorString();
        return;
    }
    while (!holder_.canReadLine() && holder_.state() == QProcess::Running)
        holder_.waitForReadyRead(10000);
    if (holder_.readLine().trimmed() != "mounted") {
        holder_.waitForFinished(10000);
        failure_ = QStringLiteral("cannot mount a tmpfs of the test's own (%1): %2")
                       .arg(asRoot_ ? QStringLiteral("unshare --mount")
                                    : QStringLiteral("unshare --user --map-root-user --mount"),
                            QString::fromLocal8Bit(holder_.readAllStandardError()).trimmed());
    }
}

SmallFileSystem::~SmallFileSystem() {
    if (holder_.state() == QProcess::NotRunning)
        return;
    holder_.closeWriteChannel();
    if (!holder_.waitForFinished(10000)) {
        holder_.kill();
        holder_.waitForFinished();
    }
}

QString SmallFileSystem::path(const QString& relative) const {
    return relative.isEmpty() ? mountPoint_ : mountPoint_ + u'/' + relative;
}

QString SmallFileSystem::reach(const QString& relative) const {
    return QStringLiteral("/proc/%1/root").arg(holder_.processId()) + path(relative);
}

QStringList SmallFileSystem::wrapper() const {
    QStringList command{QStringLiteral("nsenter"), QStringLiteral("--target"),
                        QString::number(holder_.processId())};
    if (!asRoot_) // the user stays who he is, which the namespace maps to its root
        command << QStringLiteral("--user") << QStringLiteral("--preserve-credentials");
    return command << QStringLiteral("--mount") << QStringLiteral("--");
}

QString SmallFileSystem::fill() {
    if (!failure_.isEmpty())
        return failure_;
    QFile filler(reach(FillerName));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return QStringLiteral("cannot make the filler: ") + filler.errorString();
    const QByteArray block(64 * 1024, 'f');
    while (filler.write(block) == block.size()) {
    }
    while (filler.write("f", 1) == 1) {
    }
    if (filler.errorString() != fullDiskReason())
        return QStringLiteral("the filler stopped for another reason: ") + filler.errorString();
    filler.close();
    // statvfs() on the path itself: QStorageInfo would look the path up in this process's mount table.
    struct statvfs storage {};
    if (statvfs(QFile::encodeName(reach()).constData(), &storage) != 0)
        return QStringLiteral("cannot ask how full the file system is: ") + qt_error_string(errno);
    if (storage.f_bavail != 0)
        return QStringLiteral("%1 blocks are still free after the filler").arg(storage.f_bavail);
    return QString();
}

QStringList SmallFileSystem::files() const {
    QStringList found;
    const QDir root(reach());
    QDirIterator it(reach(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = root.relativeFilePath(it.next());
        if (relative != FillerName)
            found << relative;
    }
    found.sort();
    return found;
}

QString SmallFileSystem::fullDiskReason() {
    return qt_error_string(ENOSPC);
}

} // namespace testsupport
