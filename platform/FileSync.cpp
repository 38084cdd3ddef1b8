#include "platform/FileSync.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <cerrno>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <cstdio>
#include <unistd.h>
#endif

namespace platform {

namespace {

#ifdef Q_OS_WIN
// The system's message for a Windows error code, in the language of the system.
QString windowsReason(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    QString reason = length > 0 ? QString::fromWCharArray(text, int(length)).trimmed()
                                : QStringLiteral("错误 %1").arg(code);
    LocalFree(text);
    return reason;
}
#endif

} // namespace

std::optional<QString> syncToDisk(QFileDevice& file) {
    const int handle = file.handle();
    if (handle < 0)
        return QStringLiteral("文件没有打开");
#ifdef Q_OS_WIN
    if (_commit(handle) != 0)
        return qt_error_string(errno);
#else
    int result;
    do
        result = ::fsync(handle);
    while (result != 0 && errno == EINTR);
    if (result != 0)
        return qt_error_string(errno);
#endif
    return std::nullopt;
}

std::optional<QString> confirmWritten(QFileDevice& file, qint64 expectedSize) {
    if (file.error() != QFileDevice::NoError || !file.flush())
        return file.errorString();
    if (std::optional<QString> reason = syncToDisk(file))
        return reason;
    if (const qint64 onDisk = file.size(); onDisk != expectedSize)
        return QStringLiteral("写入后的文件有 %1 字节，应为 %2 字节").arg(onDisk).arg(expectedSize);
    return std::nullopt;
}

std::optional<QString> replaceFile(const QString& from, const QString& to) {
#ifdef Q_OS_WIN
    const std::wstring source = QDir::toNativeSeparators(from).toStdWString();
    const std::wstring target = QDir::toNativeSeparators(to).toStdWString();
    if (!MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return windowsReason(GetLastError());
#else
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return qt_error_string(errno);
#endif
    return std::nullopt;
}

} // namespace platform
