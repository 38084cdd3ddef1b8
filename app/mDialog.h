#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace app::mDialog {

// Shows the open-file dialog over `owner` and returns the full path of the chosen file, or an empty
// text when the candidate cancels or the dialog fails. `Filter` alternates descriptions and patterns,
// separated by "|" ("Pictures|*.JPG;*.BMP|..."); it comes back with every "|" replaced by a NUL
// character. The filter the candidate selected last is selected again at the next call.
QString ShowOpenDialog(QWidget* owner, QString& Filter);

// The dialog filters made of a NUL-separated filter text: one "description (patterns)" per pair,
// with the patterns separated by spaces instead of ";"; a description that ends with its own patterns
// in parentheses shows them once.
QStringList dialogFilters(const QString& nulSeparated);

// Test hook: the remembered filter goes back to the first, as at the start of the run. The test
// support calls it before every test, so that no test depends on the choice another one made.
void resetForTest();

} // namespace app::mDialog
