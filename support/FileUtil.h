#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace support {

// Text files, folders, path names and free file names. No operation throws; results report failures.
//
// Both '\' and '/' separate folders, in the path-name operations and in the paths handed to the file
// system (a '\' is read as '/'), so Windows-style paths work on every platform.
class FileUtil {
public:
    // Text files and folders. Text files use the ANSI code page (AnsiCodePage) and CR LF line ends.

    // The lines of a text file. A line ends at CR LF or at a lone CR (a lone LF stays in the line); a
    // final terminator adds no line. A missing, empty or unreadable file gives the empty list.
    QStringList InputText(const QString& Path) const;
    // Writes each element followed by CR LF. An empty list leaves an empty file and is always true.
    // False on failure, or for a list of more than 32,767 elements; a read-only file is not replaced.
    bool OutputText(const QString& Path, const QStringList& Str) const;
    // Writes the text as UTF-8 after the byte-order mark EF BB BF, with no line end added. A read-only
    // file at Path fails the operation and is left as it was.
    bool OutputUtf8(const QString& Path, const QString& Str) const;
    // Creates every missing folder along Path. Path receives its trailing separator (the path's own
    // kind, '/' when it has none). A folder that cannot be created is reported in a plain message box
    // with the application's title, and the result is false; folders created before stay.
    bool CreateDir(QString& Path) const;

    // Path names: b is the last separator, d the last '.'; nothing touches the file system.
    QString ToPath(const QString& FilePath) const;       // up to and including b; "" without one
    QString PathToNameLong(const QString& Path) const;   // after b; all of Path without one
    QString PathToNameShort(const QString& Path) const;  // the name after b without its extension
    QString PathToNameExpand(const QString& Path) const; // after d; all of Path without a dot
    QString NameToShort(const QString& Name) const;      // before d; all of Name without a dot
    QString NameToExpand(const QString& Name) const;     // after d; all of Name without a dot

    // Free names: the path itself when no file (folder) exists there, else the first free
    // "folder\name(k).ext" ("FolderPath(k)"), k = 1, 2, ... Only a file counts as taken for
    // NotRepeatFilePath and only a folder for NotRepeatFolderPath; nothing is created. A file name
    // without an extension gets "name(k)". The empty text when all 32,767 numbers are taken.
    QString NotRepeatFilePath(const QString& FilePath) const;
    QString NotRepeatFolderPath(const QString& FolderPath) const;

    // Removes line feeds, carriage returns and the characters * ? " | < > ; Path receives the result.
    QString CheckFilePath(QString& Path) const;

private:
    // Occurrences of `find`; none when there are more than a 16-bit number holds.
    static std::optional<qint16> CountStr(const QString& text, const QString& find);
    // 1-based position of the n-th occurrence of `find`, 0 when there are fewer.
    static int NthStrPos(const QString& text, qint16 n, const QString& find);
};

} // namespace support
