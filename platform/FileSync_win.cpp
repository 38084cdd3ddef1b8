#include "platform/FileSync.h"

#include <QDir>
#include <QFileDevice>
#include <cerrno>
#include <io.h>
#include <windows.h>

namespace platform {

namespace {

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

} // namespace

std::optional<QString> syncToDisk(QFileDevice& file) {
    const int handle = file.handle();
    if (handle < 0)
        return QStringLiteral("文件没有打开");
    if (_commit(handle) != 0)
        return qt_error_string(errno);
    return std::nullopt;
}

std::optional<QString> replaceFile(const QString& from, const QString& to) {
    const std::wstring source = QDir::toNativeSeparators(from).toStdWString();
    const std::wstring target = QDir::toNativeSeparators(to).toStdWString();
    if (!MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return windowsReason(GetLastError());
    return std::nullopt;
}

} // namespace platform
