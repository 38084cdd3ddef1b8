#include "tools/ConsoleOutput.h"

#include <QChar>

namespace console {

namespace {

// A character that would move the cursor, change how the terminal shows what follows (ESC, the
// direction overrides), end the text (NUL) or hide text: every control and format character, a line or
// paragraph separator, and half of a surrogate pair.
bool unprintable(char32_t c) {
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

} // namespace

QString cell(const QString& text) {
    QString printed;
    printed.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (pair)
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
        if (c == u'\t' || c == u'\n' || c == u'\r')
            printed += u' ';
        else if (unprintable(c))
            printed += QChar(QChar::ReplacementCharacter);
        else
            printed += pair ? text.mid(i, 2) : QString(text[i]);
        if (pair)
            ++i;
    }
    return printed;
}

QString row(const QStringList& cells) {
    QStringList cleaned;
    for (const QString& text : cells)
        cleaned << cell(text);
    return cleaned.join(u'\t') + u'\n';
}

} // namespace console
