#include "platform/FileSync.h"

#include <QFileDevice>

// syncToDisk() and replaceFile() are each system's own (FileSync_posix.cpp, FileSync_win.cpp).

namespace platform {

std::optional<QString> confirmWritten(QFileDevice& file, qint64 expectedSize) {
    if (file.error() != QFileDevice::NoError || !file.flush())
        return file.errorString();
    if (std::optional<QString> reason = syncToDisk(file))
        return reason;
    if (const qint64 onDisk = file.size(); onDisk != expectedSize)
        return QStringLiteral("写入后的文件有 %1 字节，应为 %2 字节").arg(onDisk).arg(expectedSize);
    return std::nullopt;
}

} // namespace platform
