#include "db/ado/ConnectionString.h"

namespace ado::detail {

namespace {

// Reads a quoted value starting at text[pos] (the opening character); returns the position after it.
qsizetype readQuoted(const QString& text, qsizetype pos, QString& value) {
    const QChar open = text[pos];
    const QChar close = open == u'{' ? QChar(u'}') : open;
    ++pos;
    while (pos < text.size()) {
        if (text[pos] == close) {
            if (pos + 1 < text.size() && text[pos + 1] == close) {
                value += close;
                pos += 2;
                continue;
            }
            return pos + 1;
        }
        value += text[pos++];
    }
    return pos; // unterminated: the rest of the text is the value
}

} // namespace

ConnectionString ConnectionString::parse(const QString& text) {
    ConnectionString result;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype equals = text.indexOf(u'=', pos);
        const qsizetype semicolon = text.indexOf(u';', pos);
        if (equals < 0 || (semicolon >= 0 && semicolon < equals)) { // a part without "=": skipped
            if (semicolon < 0)
                break;
            pos = semicolon + 1;
            continue;
        }
        const QString key = text.mid(pos, equals - pos).trimmed();
        pos = equals + 1;
        while (pos < text.size() && text[pos] == u' ')
            ++pos;
        QString value;
        if (pos < text.size() && (text[pos] == u'"' || text[pos] == u'\'' || text[pos] == u'{')) {
            pos = readQuoted(text, pos, value);
            const qsizetype end = text.indexOf(u';', pos);
            pos = end < 0 ? text.size() : end + 1;
        } else {
            const qsizetype end = text.indexOf(u';', pos);
            value = text.mid(pos, end < 0 ? -1 : end - pos).trimmed();
            pos = end < 0 ? text.size() : end + 1;
        }
        if (!key.isEmpty())
            result.set(key, value);
    }
    return result;
}

bool ConnectionString::contains(const QString& key) const {
    for (const Pair& pair : pairs_)
        if (pair.first.compare(key, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString ConnectionString::value(const QString& key) const {
    for (const Pair& pair : pairs_)
        if (pair.first.compare(key, Qt::CaseInsensitive) == 0)
            return pair.second;
    return {};
}

void ConnectionString::set(const QString& key, const QString& value) {
    for (Pair& pair : pairs_)
        if (pair.first.compare(key, Qt::CaseInsensitive) == 0) {
            pair.second = value;
            return;
        }
    pairs_.emplace_back(key, value);
}

} // namespace ado::detail
