#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// CSV as RFC 4180 writes it, safe to open in a spreadsheet program: every field is quoted (a quote
// inside doubled), lines end with CR LF, and a text that a spreadsheet would run as a formula (a
// leading =, +, -, @, tab or CR) is guarded by a leading apostrophe, which spreadsheets show as
// text. A leading apostrophe of the text itself is guarded the same way, so that reading a field
// back (parse, then unguard) gives exactly the text that was written.
namespace office::csv {

QString field(const QString& text);
QString line(const QStringList& texts); // the fields joined by ",", with the CR LF

// The records of a CSV text, as RFC 4180 reads them (quoted fields may hold commas, quotes and line
// breaks); the fields as stored, guard included.
QList<QStringList> parse(const QString& text);
// The text a written field stands for: without the guarding apostrophe.
QString unguard(const QString& field);

} // namespace office::csv
