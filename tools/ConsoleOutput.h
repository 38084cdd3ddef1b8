#pragma once

#include <QString>
#include <QStringList>

// What qinglan-admin prints of values that come from the database or from its words, so that no value
// can rewrite the line it stands on or shift a table's columns.
namespace console {

// One cell of a tab-separated table as it is printed: a tab or line break inside would shift the
// columns or the rows and becomes a space; any other character that is not printable becomes "�".
QString cell(const QString& text);

// One line of a tab-separated table, each cell as cell() prints it, ended by a line end.
QString row(const QStringList& cells);

} // namespace console
