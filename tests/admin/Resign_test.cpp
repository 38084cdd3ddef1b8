// qinglan-admin on a demo database with the department's key pair: a room's new 考场号 and a new exam
// date are refused without the key while signed passes exist, and with it the ticket printed after
// the change is what the door admits.
#include "tests/admin/SignedExamFixture.h"

namespace {

using admintest::TicketCheckCommands;

class Resign : public TicketCheckCommands {
protected:
    // What verify answers online for the candidate's ticket as it is now.
    QString doorAnswer() { return admin({QStringLiteral("verify")}, codeNow(id).toUtf8()).out.trimmed(); }
    QString validLine(const QString& room, const QString& date) const {
        return QStringLiteral("有效\t李青岚\t%1\t考场 %2\t座位 5\t考试日期 %3\t数据库：一致")
            .arg(id, room, date);
    }
};

TEST_F(Resign, ChangesOfWhatIsSignedNeedTheKeyAndKeepTheTicketValid) {
    ASSERT_NO_FATAL_FAILURE(passAndSeat(id, "5"));
    const QString later = QStringLiteral("2027年4月10日");
    const QStringList newNumber{QStringLiteral("room"), QStringLiteral("set"), QStringLiteral("2"),
                                QStringLiteral("考场号"), QStringLiteral("12")};
    const QStringList newDate{QStringLiteral("set-param"), QStringLiteral("考试日期"), later};
    for (const QStringList& change : {newNumber, newDate}) {
        const AdminRun refused = admin(change);
        EXPECT_EQ(refused.exitCode, 1) << refused;
        EXPECT_TRUE(
            refused.err.contains(QStringLiteral("1 名考生已签名的审核通过（其中 1 名已安排座位）失效")))
            << refused;
    }
    EXPECT_EQ(doorAnswer(), validLine(QStringLiteral("2"), admintest::ExamDate));

    for (const QStringList& change : {newNumber, newDate}) {
        const AdminRun changed = admin(QStringList(change) << QStringLiteral("--key") << secret());
        ASSERT_EQ(changed.exitCode, 0) << changed;
        EXPECT_EQ(changed.out.trimmed().split(u'\n').last(),
                  QStringLiteral("已重新签名 1 名考生的审核通过（其中 1 名已安排座位）。"));
    }
    EXPECT_EQ(doorAnswer(), validLine(QStringLiteral("12"), later));

    const AdminRun nothing = admin({QStringLiteral("resign"), QStringLiteral("--room"), QStringLiteral("2"),
                                    QStringLiteral("--key"), secret()});
    ASSERT_EQ(nothing.exitCode, 0) << nothing;
    EXPECT_EQ(nothing.out.trimmed(), QStringLiteral("没有需要重新签名的审核通过。"));
}

} // namespace
