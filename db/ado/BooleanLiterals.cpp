#include "db/ado/BooleanLiterals.h"

#include <QList>
#include <optional>

namespace ado::detail {

namespace {

// One token of the statement: a quoted text, a name (bare, [..], ".." or `..`), a number or word, or
// one punctuation character. Comments end the scan (the statement is then left as it is).
struct Token {
    enum class Kind { Text, Name, Word, Punct } kind;
    qsizetype from, length;
    QString value; // a text's or a name's content, unquoted; a word's text; the punctuation
};

std::optional<QList<Token>> tokens(const QString& sql) {
    QList<Token> out;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if ((c == u'-' && i + 1 < n && sql[i + 1] == u'-') || (c == u'/' && i + 1 < n && sql[i + 1] == u'*'))
            return std::nullopt;
        const qsizetype from = i;
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar close = c == u'[' ? u']' : c;
            QString value;
            for (++i;; ++i) {
                if (i >= n)
                    return std::nullopt; // unterminated: leave it to the engine
                if (sql[i] == close) {
                    if (close != u']' && i + 1 < n && sql[i + 1] == close) {
                        value += close;
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += sql[i];
            }
            out.append({c == u'\'' ? Token::Kind::Text : Token::Kind::Name, from, i - from, value});
            continue;
        }
        if (c.isLetterOrNumber() || c == u'_') {
            while (i < n && (sql[i].isLetterOrNumber() || sql[i] == u'_' || sql[i] == u'$'))
                ++i;
            out.append({Token::Kind::Word, from, i - from, sql.mid(from, i - from)});
            continue;
        }
        out.append({Token::Kind::Punct, from, 1, QString(c)});
        ++i;
    }
    return out;
}

bool isWord(const Token& t, QLatin1StringView word) {
    return t.kind == Token::Kind::Word && t.value.compare(word, Qt::CaseInsensitive) == 0;
}

bool isPunct(const Token& t, char16_t c) {
    return t.kind == Token::Kind::Punct && t.value[0] == c;
}

bool isName(const Token& t) {
    return t.kind == Token::Kind::Name || t.kind == Token::Kind::Word;
}

// The values of one statement that go into a named column: the token of each value that is one text
// literal alone, with its column.
struct Target {
    QString column; // empty in an insert without a column list
    const Token* literal;
    qsizetype position; // of the value in its row
};

// The tokens between `from` and the next comma or closing parenthesis at depth 0 (or `end`), as the
// literal (a text, or a number or other word) they consist of, if that is all they are. `from` moves
// past them.
const Token* loneLiteral(const QList<Token>& t, qsizetype& from, qsizetype end) {
    const qsizetype start = from;
    int depth = 0;
    for (; from < end; ++from) {
        if (isPunct(t[from], u'('))
            ++depth;
        else if (isPunct(t[from], u')') && depth-- == 0)
            break;
        else if (isPunct(t[from], u',') && depth == 0)
            break;
    }
    const bool lone =
        from == start + 1 && (t[start].kind == Token::Kind::Text || t[start].kind == Token::Kind::Word);
    return lone ? &t[start] : nullptr;
}

// UPDATE [OR action] table SET column = value, ... [WHERE ...]
std::optional<QString> updateTargets(const QList<Token>& t, QList<Target>& targets) {
    qsizetype i = 1;
    if (i + 1 < t.size() && isWord(t[i], QLatin1StringView("or")))
        i += 2;
    if (i + 1 >= t.size() || !isName(t[i]) || !isWord(t[i + 1], QLatin1StringView("set")))
        return std::nullopt; // also a schema-qualified name: left as it is
    const QString table = t[i].value;
    qsizetype end = t.size();
    for (qsizetype k = i + 2; k < t.size(); ++k)
        for (const char* word : {"where", "from", "returning", "order", "limit"})
            if (isWord(t[k], QLatin1StringView(word)) && k < end)
                end = k;
    for (i += 2; i < end;) {
        if (!isName(t[i]) || i + 1 >= end || !isPunct(t[i + 1], u'='))
            return std::nullopt;
        const QString column = t[i].value;
        i += 2;
        if (const Token* literal = loneLiteral(t, i, end))
            targets.append({column, literal, -1});
        if (i < end && !isPunct(t[i], u','))
            return std::nullopt;
        ++i;
    }
    return table;
}

// INSERT [OR action] INTO table [(column, ...)] VALUES (value, ...), ...; without a column list only
// when `byPosition`.
std::optional<QString> insertTargets(const QList<Token>& t, QList<Target>& targets, bool byPosition) {
    qsizetype i = 1;
    if (i + 1 < t.size() && isWord(t[i], QLatin1StringView("or")))
        i += 2;
    if (i + 2 >= t.size() || !isWord(t[i], QLatin1StringView("into")) || !isName(t[i + 1]))
        return std::nullopt;
    const QString table = t[i + 1].value;
    QStringList columns;
    if (isPunct(t[i + 2], u'(')) {
        for (i += 3; i + 1 < t.size() && isName(t[i]); i += 2) {
            columns << t[i].value;
            if (isPunct(t[i + 1], u')'))
                break;
            if (!isPunct(t[i + 1], u','))
                return std::nullopt;
        }
        i += 2;
    } else if (byPosition) {
        i += 2;
    } else {
        return std::nullopt; // an insert without a column list: left as it is
    }
    if (i >= t.size() || !isWord(t[i], QLatin1StringView("values")))
        return std::nullopt;
    for (++i; i < t.size() && isPunct(t[i], u'(');) {
        ++i;
        for (qsizetype c = 0;; ++c) {
            const Token* literal = loneLiteral(t, i, t.size());
            if (literal && columns.isEmpty())
                targets.append({QString(), literal, c});
            else if (literal && c < columns.size())
                targets.append({columns[c], literal, c});
            if (i >= t.size())
                return std::nullopt;
            if (isPunct(t[i++], u')'))
                break;
        }
        if (i < t.size() && isPunct(t[i], u','))
            ++i;
    }
    return table;
}

// The literal that stands for `literal` in a flag column of an engine that takes `engineTakes`; empty
// when the engine takes it as it is (or it is no flag at all).
QString flagLiteral(const Token& literal, FlagLiterals engineTakes) {
    if (engineTakes == FlagLiterals::Numbers) {
        if (literal.kind != Token::Kind::Text)
            return {};
        const QString value = literal.value.toLower();
        if (value == QLatin1StringView("true"))
            return QStringLiteral("1");
        if (value == QLatin1StringView("false"))
            return QStringLiteral("0");
        return {};
    }
    if (literal.kind != Token::Kind::Word)
        return {};
    if (literal.value == QLatin1StringView("1"))
        return QStringLiteral("true");
    if (literal.value == QLatin1StringView("0"))
        return QStringLiteral("false");
    return {};
}

} // namespace

QString rewriteBooleanLiterals(const QString& sql,
                               const std::function<QSet<QString>(const QString&)>& booleanColumns,
                               FlagLiterals engineTakes,
                               const std::function<QStringList(const QString&)>& columnsOf) {
    // Only a statement that has a 'true' or 'false' literal at all is looked at more closely by the
    // embedded engine; one that may hold the numbers is a write that begins so.
    if (engineTakes == FlagLiterals::Numbers) {
        if (!sql.contains(QLatin1StringView("true'"), Qt::CaseInsensitive) &&
            !sql.contains(QLatin1StringView("false'"), Qt::CaseInsensitive))
            return sql;
    } else {
        const QStringView start = QStringView(sql).trimmed().left(7);
        if (!start.startsWith(QLatin1StringView("update"), Qt::CaseInsensitive) &&
            !start.startsWith(QLatin1StringView("insert"), Qt::CaseInsensitive))
            return sql;
    }
    std::optional<QList<Token>> t = tokens(sql);
    if (!t || t->isEmpty())
        return sql;
    while (!t->isEmpty() && isPunct(t->back(), u';'))
        t->removeLast();
    for (const Token& token : *t)
        if (isPunct(token, u';'))
            return sql; // several statements: left as they are
    QList<Target> targets;
    std::optional<QString> table;
    if (isWord(t->front(), QLatin1StringView("update")))
        table = updateTargets(*t, targets);
    else if (isWord(t->front(), QLatin1StringView("insert")) ||
             isWord(t->front(), QLatin1StringView("replace")))
        table = insertTargets(*t, targets, bool(columnsOf));
    if (!table || targets.isEmpty())
        return sql;

    QSet<QString> flags;
    QStringList inOrder;
    bool looked = false;
    QString out;
    qsizetype copied = 0;
    for (const Target& target : targets) {
        const QString replacement = flagLiteral(*target.literal, engineTakes);
        if (replacement.isEmpty())
            continue;
        if (!looked) {
            flags = booleanColumns(*table);
            if (columnsOf && target.column.isEmpty())
                inOrder = columnsOf(*table);
            looked = true;
        }
        const QString column = target.column.isEmpty() ? inOrder.value(target.position) : target.column;
        if (column.isEmpty() || !flags.contains(column.toLower()))
            continue;
        out += QStringView(sql).sliced(copied, target.literal->from - copied);
        out += replacement;
        copied = target.literal->from + target.literal->length;
    }
    if (copied == 0)
        return sql;
    out += QStringView(sql).sliced(copied);
    return out;
}

} // namespace ado::detail
