#include "db/ado/odbc/SingleTableSelect.h"

#include <QRegularExpression>

namespace ado::detail::odbc {

QString singleTableOfSelect(const QString& statement) {
    static const QRegularExpression select(
        QStringLiteral(
            R"(^\s*select\s+(?:(?!\bfrom\b).)+?\s+from\s+((?:\[[^\]]+\]|"[^"]+"|[^\s,;()\[\]"]+)(?:\.(?:\[[^\]]+\]|"[^"]+"|[^\s,;()\[\]".]+))*)\s*(?:(?:where|order\s+by)\b(?:(?!\b(?:from|join|union|select)\b)[^;])*)?;?\s*$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption |
            QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = select.match(statement);
    if (!match.hasMatch())
        return {};
    QString table = match.captured(1);
    table.remove(u'[').remove(u']').remove(u'"');
    return table;
}

} // namespace ado::detail::odbc
