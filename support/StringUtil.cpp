#include "support/StringUtil.h"

#include "platform/UserInterface.h"
#include "support/AnsiCodePage.h"
#include "support/Occurrences.h"

#include <limits>
#include <utility>
#include <vector>

namespace support {

namespace {

bool isDigit(QChar ch) {
    return ch >= u'0' && ch <= u'9';
}

QStringView trimSpaces(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.sliced(begin, end - begin);
}

// The classic substring search from a 0-based start: -1 when the rest of the text is empty, the
// start itself for an empty `find`.
qsizetype searchFrom(QStringView text, qsizetype from, QStringView find) {
    if (from >= text.size())
        return -1;
    return find.isEmpty() ? from : text.indexOf(find, from);
}

QStringList fields(const QString& text, const QString& separator) {
    if (text.isEmpty())
        return {};
    if (separator.isEmpty())
        return {text};
    return text.split(separator);
}

// The first run of digits at or after `from`: its start and length; start -1 when there is none.
std::pair<qsizetype, qsizetype> digitRun(QStringView text, qsizetype from) {
    while (from < text.size() && !isDigit(text[from]))
        ++from;
    if (from >= text.size())
        return {-1, 0};
    qsizetype end = from;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    return {from, end - from};
}

// Prefix sums of display widths: widths[k] is the width of the first k characters.
std::vector<int> widthPrefixSums(const QString& text) {
    const AnsiCodePage codePage = AnsiCodePage::current();
    std::vector<int> widths(size_t(text.size()) + 1, 0);
    for (qsizetype i = 0; i < text.size(); ++i)
        widths[size_t(i) + 1] = widths[size_t(i)] + codePage.displayWidth(text[i]);
    return widths;
}

bool isEmailPart(QStringView part) {
    if (part.isEmpty() || part.front() == u'.' || part.back() == u'.')
        return false;
    for (const QChar ch : part) {
        const char16_t c = ch.toLower().unicode();
        const bool allowed =
            (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || c == u'_' || c == u'-' || c == u'.';
        if (ch.unicode() >= 0x80 || !allowed)
            return false;
    }
    return true;
}

bool allDigits(QStringView text) {
    for (const QChar ch : text) {
        if (!isDigit(ch))
            return false;
    }
    return true;
}

} // namespace

QString StringUtil::TiHuan(const QString& value, const QString& Str1, const QString& Str2) const {
    if (value.size() > std::numeric_limits<qint16>::max())
        return QString();
    if (Str1.isEmpty())
        return value;
    // One pass that copies the untouched stretches, instead of rebuilding the text per occurrence.
    QString result;
    qsizetype last = 0;
    for (qsizetype at; (at = value.indexOf(Str1, last)) >= 0; last = at + Str1.size()) {
        result += QStringView(value).sliced(last, at - last);
        result += Str2;
    }
    result += QStringView(value).sliced(last);
    return result;
}

QString StringUtil::DeleteStr(QString& Str, const QString& dStr) const {
    if (dStr.isEmpty())
        return Str;
    Str = support::removeLeftToRight(Str, dStr);
    return Str;
}

QString StringUtil::SelectStr(const QString& myStr, int Index, const QString& MidStr) const {
    const QStringList parts = fields(myStr, MidStr);
    return Index >= 1 && Index <= parts.size() ? parts[Index - 1] : QString();
}

QString StringUtil::SelectStrRev(const QString& myStr, int Index, const QString& MidStr) const {
    const QStringList parts = fields(myStr, MidStr);
    return Index >= 1 && Index <= parts.size() ? parts[parts.size() - Index] : QString();
}

QString StringUtil::SelectMidStr(const QString& myStr, const QString& StarStr, const QString& EndStr) const {
    const qsizetype s = searchFrom(myStr, 0, StarStr) + 1; // 1-based, 0 when absent
    const qsizetype e = searchFrom(myStr, 0, EndStr) + 1;
    if (s == 0 || e <= s || e < s + StarStr.size())
        return QString();
    const qsizetype from = s + StarStr.size(); // 1-based
    return myStr.mid(from - 1, e - from);
}

QString StringUtil::SelectStrSpace(QString& myStr, int Index) const {
    myStr.replace(u'\t', QStringLiteral("  "));
    const QString copy = trimSpaces(QString(myStr + QStringLiteral(" end"))).toString();
    qsizetype word = 0; // start of the current word in copy
    for (int k = 1;; ++k) {
        const qsizetype space = copy.indexOf(u' ', word);
        if (space < 0)
            return QString();
        if (k == Index)
            return copy.mid(word, space - word);
        word = space;
        while (word < copy.size() && copy[word] == u' ')
            ++word;
    }
}

QString StringUtil::SelectStrf(QString& myStr, int Index, const QString& MidStr) const {
    const QString work = trimSpaces(QString(myStr + MidStr + QStringLiteral(" end"))).toString();
    // The working text is work.mid(start); it is written to the caller's variable on return.
    qsizetype start = 0;
    QString result;
    for (int k = 1;; ++k) {
        const qsizetype p = searchFrom(work, start, MidStr);
        if (p < 0)
            break;
        if (k == Index) {
            result = trimSpaces(QStringView(work).sliced(start, p - start)).toString();
            break;
        }
        start = p + 1;
        while (start < work.size() && work[start] == u' ')
            ++start;
    }
    myStr = work.mid(start);
    return result;
}

int StringUtil::SelectStrIndex(const QString& Str, int Index, const QString& MidStr) const {
    return int(support::nthOccurrence(Str, Index, MidStr));
}

int StringUtil::findStrCount(const QString& s, const QString& FindStr) const {
    return int(support::countByRemoval(s, FindStr));
}

int StringUtil::strLen(const QString& Str) const {
    const qsizetype n = trimSpaces(Str).size();
    if (n == 0)
        return 0;
    const AnsiCodePage codePage = AnsiCodePage::current();
    int width = 0;
    for (qsizetype i = 0; i < n; ++i)
        width += codePage.displayWidth(Str[i]);
    return width;
}

QString StringUtil::cutStr(const QString& Str, int Count) const {
    // strLen of every prefix, in one pass: a prefix's width is widths[i - leading - trailing], where
    // leading and trailing are its spaces at either end, instead of measuring each prefix anew.
    const std::vector<int> widths = widthPrefixSums(Str);
    qsizetype leading = 0;
    qsizetype trailing = 0;
    for (qsizetype i = 1; i <= Str.size(); ++i) {
        const bool space = Str[i - 1] == u' ';
        int width = 0; // a prefix of spaces only has strLen 0
        if (space && leading == i - 1) {
            ++leading;
        } else {
            trailing = space ? trailing + 1 : 0;
            width = widths[size_t(i - leading - trailing)];
        }
        if (width > Count)
            return Str.left(i - 1);
    }
    return Str;
}

QString StringUtil::SelectNum(QString& Str) const {
    const auto [start, length] = digitRun(Str, 0);
    if (start < 0) {
        Str.clear();
        return QString();
    }
    const QString run = Str.mid(start, length);
    Str = Str.mid(start + length);
    return run;
}

QStringList StringUtil::GetNumArray(QString& Str) const {
    // The runs SelectNum would take one by one, found in one scan without copying the rest each time.
    QStringList runs;
    for (qsizetype from = 0;;) {
        const auto [start, length] = digitRun(Str, from);
        if (start < 0)
            break;
        runs.append(Str.mid(start, length));
        from = start + length;
    }
    Str.clear();
    return runs;
}

QString StringUtil::ChrMore(int CharCode, qint16 Count) const {
    if (Count < 1)
        return QString();
    const std::optional<QChar> ch = AnsiCodePage::current().charFromCode(CharCode);
    return ch ? QString(Count, *ch) : QString();
}

QStringList StringUtil::ArrayUnion(const QStringList& Arr1, const QStringList& Arr2) const {
    return Arr1 + Arr2;
}

int StringUtil::ArrIndex(const QVariant& Arr, const QString& Str) const {
    const QStringList list = VariantToArray(Arr);
    return int(list.indexOf(Str));
}

QStringList StringUtil::VariantToArray(const QVariant& myVariant) const {
    switch (myVariant.metaType().id()) {
    case QMetaType::QStringList:
        return myVariant.toStringList();
    case QMetaType::QVariantList: {
        QStringList result;
        for (const QVariant& element : myVariant.toList())
            result.append(element.canConvert<QString>() ? element.toString() : QString());
        return result;
    }
    default:
        return {};
    }
}

QVariant StringUtil::ArrayToVariant(const QStringList& myArray) const {
    return QVariant(myArray);
}

int StringUtil::MonthsDayCount(int Month) const {
    switch (Month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return 31;
    case 2:
        return 28;
    default:
        return 30;
    }
}

void StringUtil::TextBoxAddItem(QWidget* TextBox1, const QString& Text) const {
    platform::userInterface().appendToTextBox(TextBox1, Text);
}

bool StringUtil::IsEmail(const QString& Email) const {
    if (Email.count(u'@') != 1)
        return false;
    const qsizetype at = Email.indexOf(u'@');
    const QStringView local = QStringView(Email).first(at);
    const QStringView domain = QStringView(Email).sliced(at + 1);
    if (!isEmailPart(local) || !isEmailPart(domain))
        return false;
    const qsizetype lastDot = domain.lastIndexOf(u'.');
    if (lastDot < 0)
        return false;
    const qsizetype topLevel = domain.size() - lastDot - 1;
    if (topLevel != 2 && topLevel != 3)
        return false;
    return !Email.contains(QStringLiteral(".."));
}

bool StringUtil::isIdentityCardId(const QString& ID) const {
    if (ID.size() == 15)
        return allDigits(ID);
    if (ID.size() != 18 || !allDigits(QStringView(ID).first(17)))
        return false;
    int sum = 0;
    int weight = 1 << 17; // 2^(18 - i) for position i = 1
    for (qsizetype i = 0; i < 17; ++i, weight >>= 1)
        sum += (ID[i].unicode() - u'0') * (weight % 11);
    const int check = (12 - sum % 11) % 11;
    const QChar expected = check == 10 ? QChar(u'X') : QChar(char16_t(u'0' + check));
    return ID[17] == expected;
}

} // namespace support
