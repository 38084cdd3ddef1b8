#include "db/SqlLiteral.h"

#include "db/Spaces.h"

namespace sql {

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// One or more digits starting at `pos`; returns the position after them, or -1 when there are none.
qsizetype skipDigits(QStringView text, qsizetype pos) {
    const qsizetype start = pos;
    while (pos < text.size() && isDigit(text[pos]))
        ++pos;
    return pos > start ? pos : -1;
}

} // namespace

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

bool isPlainNumber(const QString& value) {
    const QStringView text = withoutSurroundingSpaces(value);
    qsizetype pos = 0;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-'))
        ++pos;
    pos = skipDigits(text, pos);
    if (pos < 0)
        return false;
    if (pos < text.size() && text[pos] == u'.')
        pos = skipDigits(text, pos + 1);
    return pos == text.size();
}

bool isPlainDate(const QString& value) {
    bool hasDigit = false;
    for (const QChar c : value) {
        if (isDigit(c))
            hasDigit = true;
        else if (c != u' ' && c != u'-' && c != u'/' && c != u':' && c != u'.')
            return false;
    }
    return hasDigit;
}

QString numberLiteral(const QString& value) {
    return isPlainNumber(value) ? value : textLiteral(value);
}

QString hashDateLiteral(const QString& value) {
    return isPlainDate(value) ? u'#' + value + u'#' : textLiteral(value);
}

} // namespace sql
