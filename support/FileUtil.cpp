/*
 * Reads and writes whole text files, creates folder chains, takes paths apart and finds free
 * names. Paths may use either separator: the functions that only cut text look for the last of
 * both, while those that reach the disk first turn backslashes into slashes. Plain text passes
 * through the system's code page, and writes go through writeWholeFile(), which replaces a file as
 * a whole. Failures come back as an empty result or false; only CreateDir() also tells the user.
 */
#include "support/FileUtil.h"

#include "platform/AtomicFile.h"
#include "platform/UserInterface.h"
#include "support/AnsiCodePage.h"
#include "support/Occurrences.h"
#include "support/StringUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>

namespace support {

namespace {

// 32767, the common limit for lines written, separators in a path and numbers tried for a free
// name.
constexpr int MaxIndex = std::numeric_limits<qint16>::max();

bool isSeparator(QChar ch) {
    return ch == u'\\' || ch == u'/';
}

// -1 when there is no separator. The callers that add 1 rely on this: they then cut at 0, which
// gives an empty folder part and the whole text as the name.
qsizetype lastSeparator(const QString& path) {
    return std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
}

// The path as the file system is given it: both separators as '/'.
QString fileSystemPath(const QString& path) {
    QString result = path;
    result.replace(u'\\', u'/');
    return result;
}

bool fileExists(const QString& path) {
    return QFileInfo(fileSystemPath(path)).isFile();
}

bool folderExists(const QString& path) {
    return QFileInfo(fileSystemPath(path)).isDir();
}

// A read-only file is one without its owner's write permission (the read-only attribute elsewhere), or
// one this process may not write.
bool isReadOnlyFile(const QString& fsPath) {
    const QFileInfo info(fsPath);
    // A path with no file yet does not count as read-only, so new files can be written.
    return info.isFile() && (!info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner));
}

// Replaces the file at fsPath with `bytes` (platform::AtomicFile), so a failed write leaves the old file
// as it was. A read-only file is not replaced.
bool writeWholeFile(const QString& fsPath, const QByteArray& bytes) {
    if (isReadOnlyFile(fsPath))
        return false;
    return platform::AtomicFile::writeWhole(fsPath, bytes);
}

QString reasonText(const std::error_code& error) {
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted)
        return QStringLiteral("没有权限");
    if (error == std::errc::no_such_file_or_directory)
        return QStringLiteral("路径不存在");
    if (error == std::errc::read_only_file_system)
        return QStringLiteral("磁盘是只读的");
    if (error == std::errc::no_space_on_device)
        return QStringLiteral("磁盘空间不足");
    if (error == std::errc::filename_too_long)
        return QStringLiteral("路径太长");
    if (error == std::errc::file_exists || error == std::errc::not_a_directory)
        return QStringLiteral("已有同名的文件");
    return QString::fromStdString(error.message());
}

// Creates one folder; on failure returns why, in words for the user.
std::optional<QString> makeFolder(const QString& fsPath) {
    const QFileInfo info(fsPath);
    if (info.exists() && !info.isDir())
        return QStringLiteral("已有同名的文件");
    std::error_code error;
    // The error code receives what the system reports, but building the path can still throw, for
    // example on text that cannot be converted. A folder that someone else made in the meantime is
    // no error for create_directory.
    try {
        std::filesystem::create_directory(std::filesystem::path(fsPath.toStdWString()), error);
    } catch (...) {
        return QStringLiteral("路径无效");
    }
    if (error)
        return reasonText(error);
    return std::nullopt;
}

void reportFolderFailure(const QString& folder, const QString& reason) {
    platform::userInterface().notice(QStringLiteral("无法创建文件夹“%1”：%2。").arg(folder, reason));
}

} // namespace

// An empty list stands for a missing file, one that cannot be read and an empty one alike.
QStringList FileUtil::InputText(const QString& Path) const {
    const QString fsPath = fileSystemPath(Path);
    if (!QFileInfo(fsPath).isFile())
        return {};
    QFile file(fsPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {};
    const QString text = AnsiCodePage::current().toText(bytes);

    QStringList lines;
    qsizetype start = 0;
    // A line ends at a carriage return, with or without a line feed after it; a line feed alone
    // stays inside its line. "a\r\nb\rc" gives a, b and c. A line end at the very end of the text
    // adds no empty line after it.
    while (start < text.size()) {
        const qsizetype cr = text.indexOf(u'\r', start);
        if (cr < 0) {
            lines.append(text.mid(start));
            break;
        }
        lines.append(text.mid(start, cr - start));
        start = cr + 1;
        if (start < text.size() && text[start] == u'\n')
            ++start;
    }
    return lines;
}

bool FileUtil::OutputText(const QString& Path, const QStringList& Str) const {
    const QString fsPath = fileSystemPath(Path);
    if (Str.isEmpty()) {
        writeWholeFile(fsPath, QByteArray()); // a failure here is of no consequence
        return true;
    }
    // Refused before anything is written, so the existing file stays as it was.
    if (Str.size() > MaxIndex)
        return false;
    QString text;
    for (const QString& line : Str) {
        // The last line gets its line end too; InputText() adds no empty line for it, so the count
        // of lines survives writing and reading back.
        text += line;
        text += QStringLiteral("\r\n");
    }
    return writeWholeFile(fsPath, AnsiCodePage::current().toBytes(text));
}

bool FileUtil::OutputUtf8(const QString& Path, const QString& Str) const {
    // The UTF-8 byte order mark goes first, by which a reader can tell this file from one in the
    // code page.
    QByteArray bytes("\xEF\xBB\xBF");
    bytes += Str.toUtf8();
    return writeWholeFile(fileSystemPath(Path), bytes);
}

bool FileUtil::CreateDir(QString& Path) const {
    // The caller's Path is changed: it gets a separator at its end, of the kind it used last, or
    // '/' when it has none. The loop below cuts at separators, so without this one the last folder
    // would not be made.
    if (Path.isEmpty() || !isSeparator(Path.back())) {
        const qsizetype last = lastSeparator(Path);
        Path += last >= 0 ? Path[last] : QChar(u'/');
    }
    const QString walk = fileSystemPath(Path);
    const std::optional<qint16> count = CountStr(walk, QStringLiteral("/"));
    if (!count) {
        reportFolderFailure(QDir::toNativeSeparators(walk), QStringLiteral("路径太长"));
        return false;
    }
    // Goes from the outermost folder inwards, since create_directory makes one level at a time:
    // for "a/b/c" first a, then b in it, then c. Folders already made stay when a later one fails.
    for (qint16 k = 1; k <= *count; ++k) {
        const QString prefix = walk.left(NthStrPos(walk, k, QStringLiteral("/")));
        if (QFileInfo(prefix).isDir())
            continue;
        if (const std::optional<QString> reason = makeFolder(prefix)) {
            reportFolderFailure(QDir::toNativeSeparators(prefix), *reason);
            return false;
        }
    }
    return true;
}

// No value when the count does not fit in 16 bits, rather than a wrapped number.
std::optional<qint16> FileUtil::CountStr(const QString& text, const QString& find) {
    const qsizetype count = support::countByRemoval(text, find);
    if (count > MaxIndex)
        return std::nullopt;
    return qint16(count);
}

int FileUtil::NthStrPos(const QString& text, qint16 n, const QString& find) {
    return int(support::nthOccurrence(text, n, find));
}

QString FileUtil::ToPath(const QString& FilePath) const {
    return FilePath.left(lastSeparator(FilePath) + 1);
}

QString FileUtil::PathToNameLong(const QString& Path) const {
    return Path.mid(lastSeparator(Path) + 1);
}

// Only the last dot counts: "D:/x/a.tar.gz" gives "a.tar".
QString FileUtil::PathToNameShort(const QString& Path) const {
    const QString name = PathToNameLong(Path);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

QString FileUtil::PathToNameExpand(const QString& Path) const {
    return NameToExpand(Path);
}

QString FileUtil::NameToShort(const QString& Name) const {
    const qsizetype dot = Name.lastIndexOf(u'.');
    return dot < 0 ? Name : Name.left(dot);
}

// A name without a dot comes back whole, not empty, so a caller that needs to know whether there
// is an extension must look for the dot itself.
QString FileUtil::NameToExpand(const QString& Name) const {
    const qsizetype dot = Name.lastIndexOf(u'.');
    return dot < 0 ? Name : Name.mid(dot + 1);
}

QString FileUtil::NotRepeatFilePath(const QString& FilePath) const {
    // Candidates are always built from FilePath, never from the previous candidate.
    const bool hasExtension = PathToNameLong(FilePath).contains(u'.');
    // The number goes before the extension: "D:/a.txt" becomes "D:/a(1).txt", and "D:/readme"
    // becomes "D:/readme(1)". The test for a dot is needed because PathToNameExpand() would return
    // the text of the path itself for the latter.
    const QString stem = ToPath(FilePath) + PathToNameShort(FilePath) + u'(';
    const QString tail =
        hasExtension ? QStringLiteral(").") + PathToNameExpand(FilePath) : QStringLiteral(")");
    QString candidate = FilePath;
    for (int counter = 1; fileExists(candidate); ++counter) {
        // An empty string means that the path and its numbers 1 to 32767 are all taken. A path
        // returned is only a name; nothing is created here.
        if (counter > MaxIndex)
            return QString();
        candidate = stem + QString::number(counter) + tail;
    }
    return candidate;
}

// Only an existing folder makes a name taken. The number goes at the very end, so a dot in the
// name has no effect: "D:/a.b" becomes "D:/a.b(1)".
QString FileUtil::NotRepeatFolderPath(const QString& FolderPath) const {
    QString candidate = FolderPath;
    for (int counter = 1; folderExists(candidate); ++counter) {
        if (counter > MaxIndex)
            return QString();
        candidate = FolderPath + u'(' + QString::number(counter) + u')';
    }
    return candidate;
}

QString FileUtil::CheckFilePath(QString& Path) const {
    StringUtil util;
    // Path itself is edited and also returned. Colon, slash and backslash are not in the list,
    // because a full path needs them.
    for (const char16_t ch : {u'\n', u'\r', u'*', u'?', u'"', u'|', u'<', u'>'}) {
        QString one(QChar{ch});
        util.DeleteStr(Path, one);
    }
    return Path;
}

} // namespace support
