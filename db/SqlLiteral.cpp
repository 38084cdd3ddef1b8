#include "db/SqlLiteral.h"

namespace sql {

QString textLiteral(const QString& value) {
    QString result;
    result.reserve(value.size() + 2);
    result += u'\'';
    for (const QChar c : value) {
        result += c;
        if (c == u'\'')
            result += u'\'';
    }
    result += u'\'';
    return result;
}

} // namespace sql
