#include "platform/AtomicFile.h"

#include "platform/FilePermissions.h"

#include "platform/FileSync.h"

#include <QFileInfo>

namespace platform {

AtomicFile::AtomicFile(const QString& path) : path_(path), replacement_(path) {}

AtomicFile::~AtomicFile() {
    if (replacement_.isOpen())
        replacement_.cancelWriting();
}

QFileDevice& AtomicFile::file() {
    if (writesStraight_)
        return straight_;
    return replacement_;
}

bool AtomicFile::fail(const QString& reason) {
    error_ = reason.isEmpty() ? QStringLiteral("未知错误") : reason;
    if (replacement_.isOpen())
        replacement_.cancelWriting();
    straight_.close();
    return false;
}

bool AtomicFile::open(std::optional<Permissions> permissions) {
    error_.clear();
    written_ = 0;
    const QFileInfo target(path_);
    writesStraight_ = target.exists() && !target.isFile() && !target.isDir();
    if (writesStraight_) {
        straight_.setFileName(path_);
        if (!straight_.open(QIODevice::WriteOnly))
            return fail(straight_.errorString());
        return true;
    }
    if (!replacement_.open(QIODevice::WriteOnly))
        return fail(replacement_.errorString());
    if (permissions && !setFilePermissions(replacement_, *permissions))
        return fail(replacement_.errorString());
    return true;
}

bool AtomicFile::write(const QByteArray& bytes) {
    if (!error_.isEmpty())
        return false;
    if (!file().isOpen())
        return fail(QStringLiteral("文件没有打开"));
    if (file().write(bytes) != bytes.size())
        return fail(file().errorString());
    written_ += bytes.size();
    return true;
}

bool AtomicFile::commit() {
    if (!error_.isEmpty())
        return false; // an earlier step failed and said why
    if (!file().isOpen())
        return fail(QStringLiteral("文件没有打开"));
    if (writesStraight_)
        return commitStraight();
    if (const std::optional<QString> reason = confirmWritten(replacement_, written_))
        return fail(*reason);
    if (!replacement_.commit())
        return fail(replacement_.errorString());
    return true;
}

// A device or a pipe has no size to compare and, mostly, nothing to sync.
bool AtomicFile::commitStraight() {
    if (straight_.error() != QFileDevice::NoError || !straight_.flush())
        return fail(straight_.errorString());
    straight_.close();
    return true;
}

bool AtomicFile::writeWhole(const QString& path, const QByteArray& bytes, QString* error,
                            std::optional<Permissions> permissions) {
    AtomicFile file(path);
    const bool written = file.open(permissions) && file.write(bytes) && file.commit();
    if (!written && error)
        *error = file.errorString();
    return written;
}

} // namespace platform
