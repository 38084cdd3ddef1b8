#include "db/ado/odbc/PostgresDialect.h"

namespace ado::detail::odbc::postgres {

namespace {

// The position after the quoted part that starts at `from` with `quote` ('...' or "...", the quote
// doubled inside); the end for an unterminated one.
qsizetype afterQuoted(const QString& sql, qsizetype from, QChar quote) {
    for (qsizetype i = from + 1; i < sql.size(); ++i) {
        if (sql[i] != quote)
            continue;
        if (i + 1 < sql.size() && sql[i + 1] == quote) {
            ++i;
            continue;
        }
        return i + 1;
    }
    return sql.size();
}

// The position after a $tag$...$tag$ string that starts at `from`, or `from` itself when none starts
// there ($1 is a parameter, not a tag).
qsizetype afterDollarQuoted(const QString& sql, qsizetype from) {
    qsizetype end = from + 1;
    while (end < sql.size() && (sql[end].isLetterOrNumber() || sql[end] == u'_'))
        ++end;
    if (end >= sql.size() || sql[end] != u'$' || (end > from + 1 && sql[from + 1].isDigit()))
        return from;
    const QString tag = sql.mid(from, end - from + 1);
    const qsizetype close = sql.indexOf(tag, end + 1);
    return close < 0 ? sql.size() : close + tag.size();
}

} // namespace

QString quotedNames(const QString& sql) {
    if (!sql.contains(u'['))
        return sql;
    QString out;
    out.reserve(sql.size());
    qsizetype copied = 0;
    for (qsizetype i = 0; i < sql.size();) {
        const QChar c = sql[i];
        qsizetype next = i + 1;
        if (c == u'\'' || c == u'"') {
            next = afterQuoted(sql, i, c);
        } else if (c == u'-' && i + 1 < sql.size() && sql[i + 1] == u'-') {
            next = sql.indexOf(u'\n', i);
            next = next < 0 ? sql.size() : next;
        } else if (c == u'/' && i + 1 < sql.size() && sql[i + 1] == u'*') {
            next = sql.indexOf(QLatin1StringView("*/"), i + 2);
            next = next < 0 ? sql.size() : next + 2;
        } else if (c == u'$' && (i == 0 || !(sql[i - 1].isLetterOrNumber() || sql[i - 1] == u'_'))) {
            next = qMax(afterDollarQuoted(sql, i), i + 1);
        } else if (c == u'[') {
            QString name;
            qsizetype at = i + 1;
            for (; at < sql.size(); ++at) {
                if (sql[at] == u']') {
                    if (at + 1 < sql.size() && sql[at + 1] == u']') {
                        name += u']';
                        ++at;
                        continue;
                    }
                    break;
                }
                const QChar n = sql[at];
                name += n.unicode() < 128 ? n.toLower() : n;
            }
            if (at >= sql.size())
                break; // unterminated: the rest is left to the server
            out += QStringView(sql).sliced(copied, i - copied);
            out += u'"' + name.replace(u'"', QLatin1StringView("\"\"")) + u'"';
            copied = at + 1;
            next = at + 1;
        }
        i = next;
    }
    if (copied == 0)
        return sql;
    out += QStringView(sql).sliced(copied);
    return out;
}

bool isPostgres(const QString& dbmsName) {
    return dbmsName.contains(QLatin1StringView("PostgreSQL"), Qt::CaseInsensitive);
}

QString quotedName(const QString& name) {
    QString escaped = name;
    escaped.replace(u'"', QLatin1String("\"\""));
    return u'"' + escaped + u'"';
}

} // namespace ado::detail::odbc::postgres
