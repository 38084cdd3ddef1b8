#include "app/mDialog.h"

#include "toolkit/FileDialog.h"

namespace app::mDialog {

namespace {
// The filter selected when the dialog last closed; kept for the whole run.
int nFilterIndex = 0;
} // namespace

QStringList dialogFilters(const QString& nulSeparated) {
    const QStringList parts = nulSeparated.split(QChar(u'\0'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts.at(i).isEmpty() && parts.at(i + 1).isEmpty())
            break; // the double NUL that ends a filter text
        const QString& patterns = parts.at(i + 1);
        // A description that shows its own patterns ("Pictures(*.JPG;*.BMP)") shows them once.
        QString description = parts.at(i);
        if (description.endsWith(u'(' + patterns + u')'))
            description.chop(patterns.size() + 2);
        filters << description.trimmed() + QStringLiteral(" (") +
                       QString(patterns).replace(u';', u' ').trimmed() + u')';
    }
    return filters;
}

void resetForTest() {
    nFilterIndex = 0;
}

QString ShowOpenDialog(QWidget* owner, QString& Filter) {
    Filter.replace(u'|', QChar(u'\0'));
    return toolkit::getOpenFileName(owner, dialogFilters(Filter), nFilterIndex);
}

} // namespace app::mDialog
