#pragma once

#include "support/FieldRule.h"

#include <QList>

class DbOper;

// The office's rules for the form's fields, as the client reads them from 字段规则.
namespace app::FormRules {

// Every rule, in the order of the table's rows. Empty when there are none or the table cannot be
// read (an older database without it): the form is then checked against nothing.
QList<support::FieldRule> read(DbOper& db);

} // namespace app::FormRules
