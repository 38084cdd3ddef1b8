#pragma once

#include <QString>
#include <QVariant>

namespace ado {

// A field value in the text form that the program shows and compares: the empty text for Null, flags
// as "True"/"False", dates in the system's short format, numbers and texts as they are.
QString valueText(const QVariant& value);

} // namespace ado
