#pragma once

#include "office/Result.h"
#include "support/FieldRule.h"

#include <QList>
#include <QStringList>

namespace ado {
class Connection;
}

namespace office {

class Database;

// The rules the client checks the form's fields against: the table 字段规则, one row per field.
class FieldRules {
public:
    explicit FieldRules(Database& database) : database_(database) {}

    // The fields a rule may be set for: the application columns of 考生 (as the form orders them) and
    // 照片, the photo, which can only be required.
    static QStringList fields();

    // Every rule, in the order of fields().
    Result<QList<support::FieldRule>> list();
    // The fields that must be filled, in the order of fields(), from one read of the table.
    Result<QStringList> required();
    // The same inside another operation of the office. Throws ado::Error.
    static QStringList requiredIn(ado::Connection& connection);
    // Sets the rule of rule.field, replacing the one it had, with its audit row; a rule that asks
    // nothing (not required, no format) removes the field's row. Refused: a field not in fields(), a
    // format not in FieldRule::formats(), a number of digits for another format than 数字 or below 0, a
    // format for 照片.
    Result<void> set(const support::FieldRule& rule);
    // Removes every rule, with one audit row; the client then checks nothing. The number removed.
    Result<int> clear();

private:
    Database& database_;
};

} // namespace office
