#include "support/StringUtil.h"

QString StringUtil::DeleteStr(QString& Str, const QString& dStr) const {
    // One pass: at each position of the result, skip every copy of dStr that starts there, then keep
    // one character. The scan never looks back, as removing in place from position 1 to the end does.
    if (dStr.isEmpty())
        return Str;
    QString result;
    result.reserve(Str.size());
    const QStringView text(Str);
    qsizetype i = 0;
    while (i < text.size()) {
        while (text.sliced(i).startsWith(dStr))
            i += dStr.size();
        if (i < text.size())
            result.append(text[i++]);
    }
    Str = result;
    return Str;
}
