#include "db/ado/ConnectionString.h"

namespace ado {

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

// Reads the value that starts at text[pos] (after a key's "="); returns the position after the ";"
// that ends it, or the end of the text.
qsizetype readValueAt(const QString& text, qsizetype pos, QString& value) {
    while (pos < text.size() && text[pos] == u' ')
        ++pos;
    if (pos < text.size() && (text[pos] == u'"' || text[pos] == u'\'' || text[pos] == u'{')) {
        pos = readQuoted(text, pos, value);
        const qsizetype end = text.indexOf(u';', pos);
        return end < 0 ? text.size() : end + 1;
    }
    const qsizetype end = text.indexOf(u';', pos);
    value = text.mid(pos, end < 0 ? -1 : end - pos).trimmed();
    return end < 0 ? text.size() : end + 1;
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
        QString value;
        pos = readValueAt(text, pos, value);
        if (!key.isEmpty())
            result.set(key, value);
    }
    return result;
}

QString ConnectionString::readValue(const QString& written) {
    QString value;
    readValueAt(written, 0, value);
    return value;
}

QString ConnectionString::writeValue(const QString& value) {
    const bool plain = !value.contains(u';') && value == value.trimmed() &&
                       !(value.startsWith(u'"') || value.startsWith(u'\'') || value.startsWith(u'{'));
    if (plain)
        return value;
    return u'"' + QString(value).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

bool ConnectionString::isEmbedded(const QString& dataSource) {
    return dataSource.startsWith(QLatin1String("sqlite:"), Qt::CaseInsensitive);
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

} // namespace ado
