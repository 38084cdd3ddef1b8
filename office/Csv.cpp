#include "office/Csv.h"

namespace office::csv {

namespace {

bool needsGuard(const QString& text) {
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    return first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t' ||
           first == u'\r' || first == u'\'';
}

// Appends the quoted and guarded field: the text is copied in runs between its quotes, each quote
// doubled, rather than copied and then searched again.
void appendField(QString& out, const QString& text) {
    out += u'"';
    if (needsGuard(text))
        out += u'\'';
    qsizetype from = 0;
    for (qsizetype quote = text.indexOf(u'"'); quote >= 0; quote = text.indexOf(u'"', from)) {
        out += QStringView(text).sliced(from, quote + 1 - from);
        out += u'"';
        from = quote + 1;
    }
    out += QStringView(text).sliced(from);
    out += u'"';
}

} // namespace

QString field(const QString& text) {
    QString out;
    out.reserve(text.size() + 3);
    appendField(out, text);
    return out;
}

QString line(const QStringList& texts) {
    qsizetype size = 2;
    for (const QString& text : texts)
        size += text.size() + 4;
    QString out;
    out.reserve(size);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (i > 0)
            out += u',';
        appendField(out, texts[i]);
    }
    out += QStringLiteral("\r\n");
    return out;
}

QString unguard(const QString& field) {
    return field.startsWith(u'\'') && needsGuard(field.mid(1)) ? field.mid(1) : field;
}

QList<QStringList> parse(const QString& text) {
    QList<QStringList> records;
    QStringList record;
    QString current;
    bool quoted = false;
    bool fieldStarted = false;
    const auto endField = [&] {
        record << current;
        current.clear();
        fieldStarted = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    current += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                current += c;
            }
            continue;
        }
        if (c == u'"' && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
        } else if (c == u',') {
            endField();
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            endField();
            records << record;
            record.clear();
        } else {
            current += c;
            fieldStarted = true;
        }
    }
    if (fieldStarted || !record.isEmpty()) {
        endField();
        records << record;
    }
    return records;
}

} // namespace office::csv
