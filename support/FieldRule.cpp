/*
 * Checks a field's text against its rule and puts the rule into words. problem() trims the text,
 * settles the empty case, then applies the test of the one format set. Dates go through
 * readDate(), which also returns the date itself; the other formats are patterns the whole text
 * must match.
 */
#include "support/FieldRule.h"

#include <QRegularExpression>

namespace support {

namespace {

// formats() hands out these same strings, and problem() compares a rule's format with them
// exactly. A format equal to none of them passes any text that is not empty.
const QString Mobile = QStringLiteral("手机号码");
const QString Email = QStringLiteral("电子邮件");
const QString Date = QStringLiteral("日期");
const QString Postcode = QStringLiteral("邮政编码");
const QString Digits = QStringLiteral("数字");

bool matches(const QString& pattern, const QString& text) {
    // Anchored at both ends: otherwise a 12-digit number would pass as a mobile number, because 11
    // of its digits match.
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(text).hasMatch();
}

} // namespace

QStringList FieldRule::formats() {
    return {Mobile, Email, Date, Postcode, Digits};
}

QDate FieldRule::readDate(const QString& text) {
    static const QRegularExpression written(QRegularExpression::anchoredPattern(QStringLiteral(
        R"(\s*(\d{4})(?:[-/.](\d{1,2})[-/.](\d{1,2})|年(\d{1,2})月(\d{1,2})日|(\d{2})(\d{2}))\s*)")));
    const QRegularExpressionMatch m = written.match(text);
    // Each way of writing has its own pair of groups for month and day: 2 and 3, 4 and 5, 6 and 7.
    // For 1985年5月5日 group 2 is empty and group 4 holds "5", so the date is made of groups 1, 4 and
    // 5. 1985-02-30 matches as text but gives an invalid QDate.
    for (int month = 2; m.hasMatch() && month <= 6; month += 2)
        if (!m.captured(month).isEmpty())
            return QDate(m.captured(1).toInt(), m.captured(month).toInt(), m.captured(month + 1).toInt());
    return QDate();
}

QString FieldRule::problem(const QString& text) const {
    const QString value = text.trimmed();
    // An empty optional field is in order whatever its format, so the tests below see only filled
    // text.
    if (value.isEmpty())
        return required ? QStringLiteral("必须填写") : QString();
    if (format == Mobile && !matches(QStringLiteral("1[0-9]{10}"), value))
        return QStringLiteral("应为以1开头的11位数字");
    if (format == Email && !matches(QStringLiteral(R"([^@\s]+@[^@\s.]+(\.[^@\s.]+)+)"), value))
        return QStringLiteral("不是有效的电子邮件地址");
    if (format == Date && !readDate(value).isValid())
        return QStringLiteral("应为日期,如1985-05-05");
    if (format == Postcode && !matches(QStringLiteral("[0-9]{6}"), value))
        return QStringLiteral("应为6位数字");
    if (format == Digits && digits > 0 && !matches(QStringLiteral("[0-9]{%1}").arg(digits), value))
        return QStringLiteral("应为%1位数字").arg(digits);
    if (format == Digits && digits <= 0 && !matches(QStringLiteral("[0-9]+"), value))
        return QStringLiteral("应为数字");
    return QString();
}

QString FieldRule::description() const {
    QStringList parts;
    if (required)
        parts << QStringLiteral("必填");
    if (!format.isEmpty())
        parts << (format == Digits && digits > 0 ? QStringLiteral("%1位数字").arg(digits) : format);
    return parts.isEmpty() ? QStringLiteral("无要求") : parts.join(QStringLiteral("，"));
}

} // namespace support
