#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace support {

// What the office asks of one field of the application (a row of the table 字段规则): whether it
// must be filled, and the form its text must have. The client checks the form against the rules; the
// back office sets them.
struct FieldRule {
    QString field;         // the column of 考生 the field shows, or 照片 for the photo
    bool required = false; // 必填
    QString format;        // 格式: one of formats(), or empty for any text
    int digits = 0;        // 位数: the number of digits of the format 数字 (0: any number of them)

    // The formats a field may be given: 手机号码 (11 digits starting with 1), 电子邮件, 日期 (as
    // readDate reads it), 邮政编码 (6 digits) and 数字 (digits, `digits` of them when not 0).
    static QStringList formats();

    // Why `text` breaks the rule ("必须填写", "应为以1开头的11位数字", ...); empty when it keeps it. The
    // text is taken without the spaces around it; an empty text breaks only a required rule.
    QString problem(const QString& text) const;

    // What the rule asks, in words, for lists: "必填，手机号码".
    QString description() const;

    // A date as a candidate writes it: 1985-05-05, 1985-5-5, 1985/5/5, 1985.5.5, 19850505 or
    // 1985年5月5日. An invalid date for any other text or a day that does not exist.
    static QDate readDate(const QString& text);
};

} // namespace support
