#include "platform/FileSync.h"

#include <QFile>
#include <QFileDevice>
#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace platform {

std::optional<QString> syncToDisk(QFileDevice& file) {
    const int handle = file.handle();
    if (handle < 0)
        return QStringLiteral("文件没有打开");
    int result;
    do
        result = ::fsync(handle);
    while (result != 0 && errno == EINTR);
    if (result != 0)
        return qt_error_string(errno);
    return std::nullopt;
}

std::optional<QString> replaceFile(const QString& from, const QString& to) {
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return qt_error_string(errno);
    return std::nullopt;
}

} // namespace platform
