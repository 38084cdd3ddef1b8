// qinglan-admin rules: lists the rules of the form's fields (the demonstration's after init-db --demo),
// sets one field's rule with its audit row, refuses what the client could not check, and clears them.
#include "tests/admin/AdminProcess.h"
#include "tests/common/RegistrationFixture.h"

namespace {

class Rules : public ::testing::Test {
protected:
    Rules() : fixture(testsupport::RegistrationFixture::Data::Demo) {}

    AdminRun admin(const QStringList& words) { return runAdmin(fixture.home().path(), words); }
    QVariant stored(const char* column, const QString& field) {
        return fixture.value(
            QStringLiteral("select %1 from 字段规则 where 字段 = ?").arg(QString::fromUtf8(column)), {field});
    }
    qlonglong count(const QString& table) {
        return fixture.value(QStringLiteral("select count(*) from ") + table).toLongLong();
    }

    testsupport::RegistrationFixture fixture;
};

TEST_F(Rules, TheDemonstrationsRulesAreListedInTheFormsOrder) {
    const AdminRun listed = admin({QStringLiteral("rules")});
    ASSERT_EQ(listed.exitCode, 0) << listed;
    const QStringList lines = listed.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 4) << listed;
    EXPECT_EQ(lines[0], QStringLiteral("字段\t要求"));
    EXPECT_EQ(lines[1], QStringLiteral("姓名\t必填"));
    EXPECT_TRUE(lines.contains(QStringLiteral("手机号码\t必填，手机号码"))) << listed;
    EXPECT_TRUE(lines.contains(QStringLiteral("EMail\t电子邮件"))) << listed;
    EXPECT_EQ(lines.last(), QStringLiteral("照片\t必填"));
}

TEST_F(Rules, SetReplacesOneFieldsRuleWithItsAuditRow) {
    const qlonglong audited = count(QStringLiteral("操作记录"));
    AdminRun set = admin({QStringLiteral("rules"), QStringLiteral("set"), QStringLiteral("毕业证号"),
                          QStringLiteral("--format"), QStringLiteral("数字"), QStringLiteral("--digits"),
                          QStringLiteral("12")});
    ASSERT_EQ(set.exitCode, 0) << set;
    EXPECT_EQ(set.out, QStringLiteral("毕业证号：12位数字\n"));
    EXPECT_EQ(stored("格式", QStringLiteral("毕业证号")), QStringLiteral("数字"));
    EXPECT_EQ(stored("位数", QStringLiteral("毕业证号")), QVariant(12LL));
    EXPECT_EQ(stored("必填", QStringLiteral("毕业证号")), QVariant(0LL));
    EXPECT_EQ(count(QStringLiteral("操作记录")), audited + 1);
    EXPECT_EQ(fixture.value(QStringLiteral("select 新值 from 操作记录 order by 编号 desc")),
              QStringLiteral("毕业证号=12位数字"));

    // The same again changes and records nothing; a rule that asks nothing removes the row.
    set = admin({QStringLiteral("rules"), QStringLiteral("set"), QStringLiteral("毕业证号"),
                 QStringLiteral("--format"), QStringLiteral("数字"), QStringLiteral("--digits"),
                 QStringLiteral("12")});
    ASSERT_EQ(set.exitCode, 0) << set;
    EXPECT_EQ(count(QStringLiteral("操作记录")), audited + 1);
    set = admin({QStringLiteral("rules"), QStringLiteral("set"), QStringLiteral("姓名")});
    ASSERT_EQ(set.exitCode, 0) << set;
    EXPECT_FALSE(stored("字段", QStringLiteral("姓名")).isValid());
    EXPECT_EQ(fixture.value(QStringLiteral("select 旧值 from 操作记录 order by 编号 desc")),
              QStringLiteral("姓名=必填"));
}

TEST_F(Rules, WhatTheClientCouldNotCheckIsRefusedAndNothingChanges) {
    const qlonglong rules = count(QStringLiteral("字段规则"));
    const qlonglong audited = count(QStringLiteral("操作记录"));
    const struct Case {
        QStringList words;
        int exitCode;
        const char* mentions;
    } cases[] = {
        {{"set", "登录密码", "--required"}, 1, "没有字段"},
        {{"set", "手机号码", "--format", "身份证"}, 1, "没有格式"},
        {{"set", "工作年限", "--format", "日期", "--digits", "2"}, 1, "位数"},
        {{"set", "照片", "--format", "数字"}, 1, "照片只能"},
        {{"set", "工作年限", "--format", "数字", "--digits", "两"}, 1, "位数"},
        {{"set"}, 2, ""},
        {{"sort"}, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words.join(u' ').toStdString());
        const AdminRun run = admin(QStringList{QStringLiteral("rules")} + c.words);
        EXPECT_EQ(run.exitCode, c.exitCode) << run;
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.mentions))) << run;
    }
    EXPECT_EQ(count(QStringLiteral("字段规则")), rules);
    EXPECT_EQ(count(QStringLiteral("操作记录")), audited);
}

TEST_F(Rules, ClearRemovesEveryRule) {
    const qlonglong rules = count(QStringLiteral("字段规则"));
    ASSERT_GT(rules, 0);
    const AdminRun cleared = admin({QStringLiteral("rules"), QStringLiteral("--clear")});
    ASSERT_EQ(cleared.exitCode, 0) << cleared;
    EXPECT_EQ(cleared.out, QStringLiteral("已去掉 %1 条规则。\n").arg(rules));
    EXPECT_EQ(count(QStringLiteral("字段规则")), 0);
    const AdminRun listed = admin({QStringLiteral("rules")});
    EXPECT_EQ(listed.out, QStringLiteral("字段\t要求\n"));
}

} // namespace
