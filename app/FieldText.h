#pragma once

#include "db/ado/Recordset.h"

#include <QString>

namespace app {

// The text of field `name` on the current row of `rs`: empty when there is no recordset, no current
// row, no such field, a Null value, or when reading fails for any reason. Flags read "True"/"False",
// dates in the system's short form.
QString FieldText(const ado::RecordsetPtr& rs, const QString& name);

} // namespace app
