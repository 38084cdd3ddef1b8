#pragma once

#include <QMetaType>
#include <QVariant>

namespace ado {

// The value of a boolean column (SQL Server's bit, also SQLite's "bit" column holding 0 or 1). Inside a
// QVariant it converts to bool (toBool, value<bool>), to the numbers 1 and 0, and to the texts "True"
// and "False" (toString), the form in which the rest of the program shows and compares flags.
struct Boolean {
    bool value = false;
    friend bool operator==(const Boolean&, const Boolean&) = default;
};

// A QVariant holding `value` as a Boolean; registers the conversions on first use.
QVariant booleanVariant(bool value);

} // namespace ado

Q_DECLARE_METATYPE(ado::Boolean)
