#pragma once

#include <QString>

class QWidget;

// The marks beside the form's fields that say what is wrong with them: a red "！" just right of the
// field, named "Mark(<the field's object name>)", whose tooltip (and the field's) gives the reason.
// A field carries at most one mark; marking it again replaces the reason.
namespace FieldMarks {

// Marks `field` with `reason`; an empty reason takes the mark away.
void mark(QWidget* field, const QString& reason);
// The reason `field` is marked with; empty when it carries no mark.
QString reason(const QWidget* field);

} // namespace FieldMarks
