#include "platform/StagedFile.h"

#include "platform/FileSync.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace platform {

QString StagedFile::refusedWrite() const {
    if (temporary_.isEmpty() || straight_)
        return QString();
    QFile file(temporary_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return file.errorString();
    const QByteArray block(64 * 1024, '\0');
    for (qint64 written = 0; written < block.size();) {
        const qint64 now = file.write(block.constData() + written, block.size() - written);
        if (now <= 0)
            return file.errorString(); // a short write is followed by one that says why
        written += now;
    }
    return syncToDisk(file).value_or(QString());
}

StagedFile::StagedFile(const QString& target) : target_(QFileInfo(target).absoluteFilePath()) {}

StagedFile::~StagedFile() {
    if (!temporary_.isEmpty() && !placed_ && !straight_)
        QFile::remove(temporary_);
}

bool StagedFile::fail(const QString& reason) {
    error_ = reason.isEmpty() ? QStringLiteral("未知错误") : reason;
    return false;
}

bool StagedFile::create() {
    error_.clear();
    if (const QFileInfo target(target_); target.exists() && !target.isFile() && !target.isDir()) {
        straight_ = true; // a device or a pipe cannot be replaced: the writer writes to it straight
        temporary_ = target_;
        return true;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name =
            target_ + QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate() % 0x1000000, 6, 16,
                                                    QLatin1Char('0'));
        QFile file(name);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            temporary_ = name;
            if (const QFileInfo old(target_); old.isFile() && !file.setPermissions(old.permissions()))
                return fail(file.errorString());
            return true;
        }
        if (!QFileInfo::exists(name))
            return fail(file.errorString());
    }
    return fail(QStringLiteral("没有可用的临时文件名"));
}

bool StagedFile::commit(const Defect& defect) {
    if (temporary_.isEmpty())
        return fail(QStringLiteral("临时文件没有创建"));
    if (straight_)
        return true; // nothing there to be checked or moved
    {
        QFile file(temporary_);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
            return fail(file.errorString());
        if (const std::optional<QString> reason = syncToDisk(file))
            return fail(*reason);
    }
    if (const std::optional<QString> reason = defect(temporary_)) {
        const QString why = refusedWrite();
        return fail(why.isEmpty() ? *reason : QStringLiteral("%1（%2）").arg(*reason, why));
    }
    if (const std::optional<QString> reason = replaceFile(temporary_, target_))
        return fail(*reason);
    placed_ = true;
    return true;
}

} // namespace platform
