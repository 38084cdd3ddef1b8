#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class QWidget;

namespace support {

// Text and list utilities, and the identity-card and e-mail checks. Positions are 1-based and count
// UTF-16 code units; searches compare exactly; trimming removes spaces (character 32) only.
// Operations taking a non-const QString& change the caller's variable as described.
class StringUtil {
public:
    // Replacement and deletion.
    // `value` with every occurrence of Str1 (left to right, not overlapping) replaced by Str2. An empty
    // Str1 changes nothing. Fails with the empty text for a value of more than 32,767 characters.
    QString TiHuan(const QString& value, const QString& Str1, const QString& Str2) const;
    // Removes every occurrence of dStr met by one left-to-right scan; Str receives the result.
    QString DeleteStr(QString& Str, const QString& dStr) const;

    // Fields of delimited text (Index from 1; out of range gives the empty text).
    QString SelectStr(const QString& myStr, int Index, const QString& MidStr) const;    // from the start
    QString SelectStrRev(const QString& myStr, int Index, const QString& MidStr) const; // from the end
    // The text between the first StarStr and the first EndStr; empty unless EndStr comes after it.
    QString SelectMidStr(const QString& myStr, const QString& StarStr, const QString& EndStr) const;
    // Word Index of myStr, separated by spaces and tabs; myStr receives its tabs as two spaces each.
    QString SelectStrSpace(QString& myStr, int Index) const;
    // Field Index separated by MidStr, trimmed, spaces after a separator skipped. myStr is left as the
    // working text stood when the operation returned (it starts as myStr + MidStr + " end", trimmed).
    QString SelectStrf(QString& myStr, int Index, const QString& MidStr) const;
    // Position of the Index-th occurrence (each search one past the previous start), 0 when fewer.
    int SelectStrIndex(const QString& Str, int Index, const QString& MidStr) const;
    // Occurrences of FindStr, counted by removing the first character of the first occurrence.
    int findStrCount(const QString& s, const QString& FindStr) const;

    // Display width in the ANSI code page (double-byte characters 2, others 1).
    // 0 for a text of spaces only; else the width of the first n characters of Str, n = length trimmed.
    int strLen(const QString& Str) const;
    // The longest start of Str whose strLen is at most Count; a double-width character is never split.
    QString cutStr(const QString& Str, int Count) const;

    // Digit runs (the digits 0 to 9 only).
    // The first run of digits; Str receives what follows it (empty when there is no digit).
    QString SelectNum(QString& Str) const;
    // All runs of digits; Str is emptied.
    QStringList GetNumArray(QString& Str) const;

    // The character whose ANSI code-page code is CharCode, Count times; empty when Count < 1 or the
    // code names no character.
    QString ChrMore(int CharCode, qint16 Count) const;

    // Lists. A "general value" list is a QVariant holding a QStringList or a QVariantList.
    QStringList ArrayUnion(const QStringList& Arr1, const QStringList& Arr2) const;
    // Index of the first element whose text equals Str; -1 when none or when Arr holds no list.
    int ArrIndex(const QVariant& Arr, const QString& Str) const;
    // Each element in its text form (empty when it has none); empty when myVariant holds no list.
    QStringList VariantToArray(const QVariant& myVariant) const;
    QVariant ArrayToVariant(const QStringList& myArray) const;

    // Days of the month, February always 28; 30 for a number that is no month.
    int MonthsDayCount(int Month) const;

    // Appends Text to a QLineEdit or QPlainTextEdit: after CR LF and one more LF unless the box is
    // empty; the insertion point goes to the end. Other widgets are left alone.
    void TextBoxAddItem(QWidget* TextBox1, const QString& Text) const;

    // Checks of form only.
    bool IsEmail(const QString& Email) const;
    // 15 digits, or 17 digits and the check character of GB 11643-1999 (10 written as upper-case X).
    bool isIdentityCardId(const QString& ID) const;
};

} // namespace support
