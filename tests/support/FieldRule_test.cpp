// FieldRule: what each format takes and refuses, and a required field.
#include "support/FieldRule.h"
#include "tests/common/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

TEST(FieldRule, EachFormatTakesItsFormAndNamesWhatItWants) {
    const struct Case {
        const char* format;
        int digits;
        bool required;
        const char* text;
        const char* problem; // empty: kept
    } cases[] = {
        {"手机号码", 0, false, "13800138000", ""},
        {"手机号码", 0, false, " 13800138000 ", ""},
        {"手机号码", 0, false, "1380013800", "应为以1开头的11位数字"},
        {"手机号码", 0, false, "23800138000", "应为以1开头的11位数字"},
        {"手机号码", 0, false, "138001380001", "应为以1开头的11位数字"},
        {"手机号码", 0, false, "1380013800a", "应为以1开头的11位数字"},
        {"电子邮件", 0, false, "zhangxm@example.com", ""},
        {"电子邮件", 0, false, "zhang.xm@mail.example.com.cn", ""},
        {"电子邮件", 0, false, "zhangxm@example", "不是有效的电子邮件地址"},
        {"电子邮件", 0, false, "zhangxm.example.com", "不是有效的电子邮件地址"},
        {"电子邮件", 0, false, "zhang xm@example.com", "不是有效的电子邮件地址"},
        {"电子邮件", 0, false, "a@b@example.com", "不是有效的电子邮件地址"},
        {"日期", 0, false, "1985-05-05", ""},
        {"日期", 0, false, "1985年5月5日", ""},
        {"日期", 0, false, "19850505", ""},
        {"日期", 0, false, "1985/5/5", ""},
        {"日期", 0, false, "1985-02-30", "应为日期,如1985-05-05"},
        {"日期", 0, false, "85-5-5", "应为日期,如1985-05-05"},
        {"日期", 0, false, "去年", "应为日期,如1985-05-05"},
        {"邮政编码", 0, false, "010000", ""},
        {"邮政编码", 0, false, "01000", "应为6位数字"},
        {"邮政编码", 0, false, "０１００００", "应为6位数字"}, // full-width digits are not digits here
        {"数字", 0, false, "12", ""},
        {"数字", 0, false, "12年", "应为数字"},
        {"数字", 8, false, "20190701", ""},
        {"数字", 8, false, "2019071", "应为8位数字"},
        // An empty text breaks a required rule only, whatever the format.
        {"手机号码", 0, false, "", ""},
        {"手机号码", 0, true, "  ", "必须填写"},
        {"", 0, true, "张三", ""},
        {"", 0, true, "", "必须填写"},
        {"", 0, false, "", ""},
    };
    for (const Case& c : cases) {
        support::FieldRule rule{QStringLiteral("字段"), c.required, QString::fromUtf8(c.format), c.digits};
        EXPECT_EQ(rule.problem(QString::fromUtf8(c.text)), QString::fromUtf8(c.problem))
            << c.format << " / " << c.text;
    }
}

TEST(FieldRule, DescribesWhatItAsks) {
    EXPECT_EQ(
        (support::FieldRule{QStringLiteral("手机号码"), true, QStringLiteral("手机号码"), 0}).description(),
        QStringLiteral("必填，手机号码"));
    EXPECT_EQ(
        (support::FieldRule{QStringLiteral("毕业证号"), false, QStringLiteral("数字"), 12}).description(),
        QStringLiteral("12位数字"));
    EXPECT_EQ((support::FieldRule{QStringLiteral("方向"), false, QString(), 0}).description(),
              QStringLiteral("无要求"));
}

} // namespace
