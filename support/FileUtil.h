#pragma once

#include <QString>
#include <QStringList>

// Text files, folders, path names and free file names. Both '\' and '/' separate folders in the path
// operations. No operation throws; results report failures.
class FileUtil {
public:
    // Text files and folders.
    QStringList InputText(const QString& Path) const;
    bool OutputText(const QString& Path, const QStringList& Str) const;
    bool OutputUtf8(const QString& Path, const QString& Str) const;
    bool CreateDir(QString& Path) const;

    // Path names.
    QString ToPath(const QString& FilePath) const;
    QString PathToNameLong(const QString& Path) const;
    QString PathToNameShort(const QString& Path) const;
    QString PathToNameExpand(const QString& Path) const;
    QString NameToShort(const QString& Name) const;
    QString NameToExpand(const QString& Name) const;

    // Free names: the path itself when nothing exists there, else the first free "name(k).ext".
    QString NotRepeatFilePath(const QString& FilePath) const;
    QString NotRepeatFolderPath(const QString& FolderPath) const;

    // Removes line breaks and the characters * ? " | < > ; the caller's Path receives the result.
    QString CheckFilePath(QString& Path) const;

private:
    static qint16 CountStr(const QString& text, const QString& find);
    static int NthStrPos(const QString& text, qint16 n, const QString& find);
};
