#include "app/FieldText.h"

#include "db/ado/ValueText.h"

namespace app {

QString FieldText(const ado::RecordsetPtr& rs, const QString& name) {
    if (!rs)
        return QString();
    try {
        if (rs->Eof())
            return QString();
        // The control binding converts with the same function, so a window and its controls agree.
        return ado::valueText(rs->Fields(name).Value());
    } catch (...) {
        return QString();
    }
}

} // namespace app
