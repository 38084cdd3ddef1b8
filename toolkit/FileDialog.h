#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace toolkit {

// One open-file (or save-file) dialog as the program asks for it.
struct OpenFileRequest {
    QStringList filters; // Qt name filters, e.g. "Pictures (*.jpg *.bmp)"
    int filterIndex = 0; // the filter selected when the dialog opens
    bool save = false;   // a dialog for choosing where to write a file (getSaveFileName)
    QString suggested;   // the file name a save dialog proposes
};

// What the candidate did in it.
struct OpenFileAnswer {
    bool accepted = false; // false: cancelled (or the dialog failed)
    QString path;          // the chosen file, when accepted
    int filterIndex = 0;   // the filter selected when the dialog closed
};

// Shows a modal dialog for choosing one existing file. `filterIndex` selects the filter shown first
// and receives the one selected when the dialog closed (also on cancel). Returns the chosen file's
// full path, or an empty text when the dialog was cancelled.
QString getOpenFileName(QWidget* owner, const QStringList& filters, int& filterIndex);

// Shows a modal dialog for choosing where to write a file, proposing `suggested`; an existing file is
// replaced only after the user confirmed it. Returns the chosen path, or an empty text when cancelled.
QString getSaveFileName(QWidget* owner, const QStringList& filters, const QString& suggested);

// Test hook: while a hook is installed, dialogs are handed to it instead of being shown.
class FileDialogHook {
public:
    virtual ~FileDialogHook() = default;
    virtual OpenFileAnswer answer(const OpenFileRequest& request) = 0;
};

// Installs the hook (nullptr removes it) and returns the one it replaces.
FileDialogHook* setFileDialogHook(FileDialogHook* hook);

} // namespace toolkit
