#include "db/ado/odbc/SingleTableSelect.h"

#include <QRegularExpression>

namespace ado::detail::odbc {

namespace {

// The statement with the inside of every '...' literal (N'...' too, with '' for a quote) emptied, and
// any lone surrogate outside them replaced: what values hold can no longer look like SQL to the
// pattern, nor make the text invalid for it.
QString withoutLiterals(const QString& statement) {
    QString masked;
    masked.reserve(statement.size());
    bool inLiteral = false;
    for (qsizetype i = 0; i < statement.size(); ++i) {
        const QChar c = statement.at(i);
        if (inLiteral) {
            if (c == u'\'') {
                if (i + 1 < statement.size() && statement.at(i + 1) == u'\'')
                    ++i; // a doubled quote stays inside
                else {
                    inLiteral = false;
                    masked += c;
                }
            }
            continue;
        }
        if (c == u'\'')
            inLiteral = true;
        if (c.isSurrogate()) {
            const bool pair =
                c.isHighSurrogate() && i + 1 < statement.size() && statement.at(i + 1).isLowSurrogate();
            if (!pair) {
                masked += QChar(QChar::ReplacementCharacter);
                continue;
            }
            masked += c;
            masked += statement.at(++i);
            continue;
        }
        masked += c;
    }
    return masked;
}

} // namespace

QString singleTableOfSelect(const QString& statement) {
    static const QRegularExpression select(
        QStringLiteral(
            R"(^\s*select\s+(?:(?!\bfrom\b).)+?\s+from\s+((?:\[[^\]]+\]|"[^"]+"|[^\s,;()\[\]"]+)(?:\.(?:\[[^\]]+\]|"[^"]+"|[^\s,;()\[\]".]+))*)\s*(?:(?:where|order\s+by)\b(?:(?!\b(?:from|join|union|select)\b)[^;])*)?;?\s*$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption |
            QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = select.match(withoutLiterals(statement));
    if (!match.hasMatch())
        return {};
    QString table = match.captured(1);
    table.remove(u'[').remove(u']').remove(u'"');
    return table;
}

} // namespace ado::detail::odbc
