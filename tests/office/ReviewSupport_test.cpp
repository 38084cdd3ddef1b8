// What the reviewer's window asks of the office besides decisions: the common reasons for a failed
// review kept in 词典, and the exam's parameters with what a change of phase does, on a real SQLite
// file.
#include "office/AuditLog.h"
#include "office/CommonReasons.h"
#include "office/ExamSchedule.h"
#include "tests/office/OfficeFixture.h"

namespace {

class ReviewSupport : public OfficeTest {};

TEST_F(ReviewSupport, CommonReasonsLiveInTheDictionaryWithTheirAuditRows) {
    office::CommonReasons reasons(*database);
    ASSERT_TRUE(reasons.add(QStringLiteral("照片不清晰")));
    ASSERT_TRUE(reasons.add(QStringLiteral(" 学历不符 ")));
    ASSERT_TRUE(reasons.add(QStringLiteral("照片不清晰"))); // already there: no change
    const auto blank = reasons.add(QStringLiteral("  "));
    ASSERT_FALSE(blank);
    EXPECT_EQ(blank.message(), QStringLiteral("常用理由不能为空。"));

    auto listed = reasons.list();
    ASSERT_TRUE(listed);
    EXPECT_EQ(*listed, (QStringList{QStringLiteral("照片不清晰"), QStringLiteral("学历不符")}));
    EXPECT_EQ(
        fixture.value(QStringLiteral("SELECT 编号 FROM 词典 WHERE 字段 = '不通过理由' AND 值 = '学历不符'")),
        QVariant(2LL));
    // The form's own lists are not touched by them.
    EXPECT_EQ(fixture.value(QStringLiteral("SELECT count(*) FROM 词典 WHERE 字段 = '性别'")), QVariant(2LL));

    ASSERT_TRUE(reasons.remove(QStringLiteral("照片不清晰")));
    ASSERT_TRUE(reasons.remove(QStringLiteral("不存在的理由")));
    listed = reasons.list();
    ASSERT_TRUE(listed);
    EXPECT_EQ(*listed, QStringList{QStringLiteral("学历不符")});

    const auto log = office::AuditLog(*database).entries();
    ASSERT_TRUE(log);
    ASSERT_EQ(log->size(), 3);
    EXPECT_EQ(log->at(0).action, QStringLiteral("修改词典"));
    EXPECT_EQ(log->at(1).newValue, QStringLiteral("不通过理由=学历不符"));
    EXPECT_EQ(log->at(2).oldValue, QStringLiteral("不通过理由=照片不清晰"));
    EXPECT_EQ(log->at(2).newValue, QString());
}

TEST_F(ReviewSupport, ScheduleIsReadAndEachPhaseChangeSaysWhatItOpensAndCloses) {
    const auto schedule = office::ExamSchedule::read(*database);
    ASSERT_TRUE(schedule);
    EXPECT_EQ(schedule->date, QStringLiteral("2027年3月20日"));
    EXPECT_EQ(schedule->time, QStringLiteral("上午9:00-11:30"));
    EXPECT_EQ(schedule->phase, QStringLiteral("报名"));

    const struct {
        const char* from;
        const char* to;
        QStringList says;
    } cases[] = {
        {"报名", "报名", {}},
        {"", "报名", {}},
        {"报名", "打印准考证", {"不能再提交或修改报名表", "审核通过的考生可以打印准考证"}},
        {"打印准考证", "报名", {"不能再打印准考证", "可以提交报名表"}},
        {"打印准考证", "结束", {"不能再打印准考证", "关闭提交报名表和打印准考证"}},
        {"", "结束", {"（空，即报名）", "不能再提交或修改报名表"}},
        {"打印", "报名", {"“打印”", "可以提交报名表"}},
    };
    for (const auto& c : cases) {
        const QString text =
            office::ExamSchedule::phaseChange(QString::fromUtf8(c.from), QString::fromUtf8(c.to));
        EXPECT_EQ(text.isEmpty(), c.says.isEmpty()) << c.from << " -> " << c.to;
        for (const QString& part : c.says)
            EXPECT_TRUE(text.contains(part)) << c.from << " -> " << c.to << ": " << text.toStdString();
    }
}

} // namespace
