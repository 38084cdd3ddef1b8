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

} // namespace

QString field(const QString& text) {
    QString value = needsGuard(text) ? u'\'' + text : text;
    return u'"' + value.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

QString line(const QStringList& texts) {
    QStringList fields;
    for (const QString& text : texts)
        fields << field(text);
    return fields.join(u',') + QStringLiteral("\r\n");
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
