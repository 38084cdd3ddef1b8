/*
 * Loads the field rules from 字段规则 into a list, one per row that names a field.
 */
#include "app/FormRules.h"

#include "app/FieldText.h"
#include "db/DbOper.h"

namespace app::FormRules {

QList<support::FieldRule> read(DbOper& db) {
    QList<support::FieldRule> rules;
    ado::RecordsetPtr rs;
    if (!db.Query(QStringLiteral("select 字段, 必填, 格式, 位数 from 字段规则"), rs, false) || !rs)
        return rules;
    try {
        for (; !rs->Eof(); rs->MoveNext()) {
            support::FieldRule rule;
            rule.field = FieldText(rs, QStringLiteral("字段"));
            const QString required = FieldText(rs, QStringLiteral("必填")).toLower();
            // A flag column reads "True" through FieldText, a numeric one "1"; other text, or
            // Null, means not required.
            rule.required = required == QStringLiteral("true") || required == QStringLiteral("1");
            rule.format = FieldText(rs, QStringLiteral("格式")).trimmed();
            // Null or text that is not a number gives 0.
            rule.digits = FieldText(rs, QStringLiteral("位数")).toInt();
            if (!rule.field.isEmpty())
                rules << rule;
        }
    } catch (...) {
        // Rules read before the failure are dropped too, so the form is not checked against half a
        // table.
        return {};
    }
    return rules;
}

} // namespace app::FormRules
