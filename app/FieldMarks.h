#pragma once

#include <QString>

class QWidget;

// The marks beside the form's fields that say what is wrong with them: a red "！" just right of the
// field, named "Mark(<the field's object name>)", whose tooltip (and the field's) gives the reasons.
// Each check marks under a kind of its own (a rule, the identity number), so that one check clearing
// its reason leaves the other's.
namespace app::FieldMarks {

enum class Kind { Rule, Identity };

// Marks `field` with `reason` of `kind`; an empty reason takes that kind's mark away.
void mark(QWidget* field, Kind kind, const QString& reason);
// The reasons `field` is marked with, joined by "；"; empty when it carries no mark.
QString reason(const QWidget* field);

} // namespace app::FieldMarks
