#include "toolkit/FileDialog.h"

#include <QDir>
#include <QFileDialog>

namespace toolkit {

namespace {
FileDialogHook* g_hook = nullptr;
}

FileDialogHook* setFileDialogHook(FileDialogHook* hook) {
    FileDialogHook* previous = g_hook;
    g_hook = hook;
    return previous;
}

QString getOpenFileName(QWidget* owner, const QStringList& filters, int& filterIndex) {
    const int start = (filterIndex >= 0 && filterIndex < filters.size()) ? filterIndex : 0;
    if (g_hook) {
        const OpenFileAnswer answer = g_hook->answer(OpenFileRequest{filters, start, false, QString()});
        filterIndex = answer.filterIndex;
        return answer.accepted ? QDir::fromNativeSeparators(answer.path) : QString();
    }

    QFileDialog dialog(owner);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(filters);
    if (!filters.isEmpty())
        dialog.selectNameFilter(filters.at(start));
    const bool accepted = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    const int chosen = filters.indexOf(dialog.selectedNameFilter());
    filterIndex = chosen >= 0 ? chosen : start;
    return accepted ? QDir::fromNativeSeparators(dialog.selectedFiles().constFirst()) : QString();
}

QString getSaveFileName(QWidget* owner, const QStringList& filters, const QString& suggested) {
    if (g_hook) {
        const OpenFileAnswer answer = g_hook->answer(OpenFileRequest{filters, 0, true, suggested});
        return answer.accepted ? QDir::fromNativeSeparators(answer.path) : QString();
    }

    QFileDialog dialog(owner);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    dialog.selectFile(suggested);
    const bool accepted = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    return accepted ? QDir::fromNativeSeparators(dialog.selectedFiles().constFirst()) : QString();
}

} // namespace toolkit
