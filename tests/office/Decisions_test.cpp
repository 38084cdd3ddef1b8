// Review, seating and the exam phase through office/ on a real SQLite file, each change with its
// audit row, and nothing changed (no audit row either) when a change is refused or fails.
#include "office/AuditLog.h"
#include "office/CandidateQuery.h"
#include "office/ExamParameters.h"
#include "office/Review.h"
#include "office/Seating.h"
#include "tests/office/OfficeFixture.h"

#include <QDateTime>

namespace {

using office::CandidateState;

class Decisions : public OfficeTest {};

TEST_F(Decisions, ReviewRefusesUnsubmittedAndReasonlessAndRecordsEachDecision) {
    ASSERT_TRUE(fixture.addCandidate(QStringLiteral("empty")));
    addSubmitted(QStringLiteral("A"));
    office::Review review(*database);

    const struct {
        office::Result<void> result;
        const char* message;
    } refused[] = {
        {review.pass(QStringLiteral("empty"), std::nullopt), "尚未提交"},
        {review.fail(QStringLiteral("A"), QStringLiteral("  "), std::nullopt), "必须写明理由"},
        {review.pass(QStringLiteral("nobody"), std::nullopt), "没有身份证号码为 nobody 的考生"},
    };
    for (const auto& r : refused) {
        ASSERT_FALSE(r.result) << r.message;
        EXPECT_TRUE(r.result.message().contains(QString::fromUtf8(r.message)))
            << r.result.message().toStdString();
    }
    EXPECT_EQ(auditRows(), 0);
    EXPECT_EQ(column("审核", QStringLiteral("A")), QVariant(0LL));

    ASSERT_TRUE(review.fail(QStringLiteral("A"), QStringLiteral("照片不清晰"), std::nullopt));
    ASSERT_TRUE(review.pass(QStringLiteral("A"), std::nullopt));
    EXPECT_EQ(column("通过", QStringLiteral("A")), QVariant(1LL));
    EXPECT_EQ(column("理由", QStringLiteral("A")), QVariant());

    const auto entries = office::AuditLog(*database).entries(QStringLiteral("A"));
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 2);
    EXPECT_EQ(entries->at(0).action, QStringLiteral("审核"));
    EXPECT_EQ(entries->at(0).login, QStringLiteral("demo"));
    EXPECT_EQ(entries->at(0).systemUser, office::AuditLog::systemUser());
    EXPECT_EQ(entries->at(0).oldValue, QStringLiteral("待审核"));
    EXPECT_EQ(entries->at(0).newValue, QStringLiteral("未通过：照片不清晰"));
    EXPECT_EQ(entries->at(1).oldValue, QStringLiteral("未通过：照片不清晰"));
    EXPECT_EQ(entries->at(1).newValue, QStringLiteral("通过"));
    EXPECT_EQ(QDateTime::fromString(entries->at(1).time, QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid(),
              true);
}

// The audit row is part of the change: when it cannot be written, the change is rolled back.
TEST_F(Decisions, ChangeIsUndoneWhenItsAuditRowCannotBeWritten) {
    addSubmitted(QStringLiteral("A"), true);
    ASSERT_TRUE(fixture.execute(QStringLiteral("DROP TABLE 操作记录")));
    ASSERT_TRUE(fixture.execute(QStringLiteral(
        "CREATE TABLE 操作记录 (编号 integer PRIMARY KEY, 时间 nvarchar(32), 登录名 nvarchar(128), 系统用户 "
        "nvarchar(128), 操作 nvarchar(50), 考生 nvarchar(255), 旧值 nvarchar(1000), 新值 nvarchar(1000), "
        "报名表 ntext, CHECK (操作 <> '安排座位' AND 操作 <> '审核'))")));
    const auto seated = office::Seating(*database).assign(QStringLiteral("A"), 1, 5);
    ASSERT_FALSE(seated);
    EXPECT_TRUE(seated.message().startsWith(QStringLiteral("数据库操作失败：")))
        << seated.message().toStdString();
    EXPECT_EQ(column("座位号", QStringLiteral("A")), QVariant());
    ASSERT_FALSE(office::Review(*database).fail(QStringLiteral("A"), QStringLiteral("x"), std::nullopt));
    EXPECT_EQ(column("通过", QStringLiteral("A")), QVariant(1LL));
    // The connection is usable afterwards: no transaction was left open.
    EXPECT_TRUE(office::ExamParameters(*database).set(QStringLiteral("考试日期"), QStringLiteral("明天")));
}

TEST_F(Decisions, SeatRulesRefuseTakenFullAndUnpassed) {
    addSubmitted(QStringLiteral("A"), true);
    addSubmitted(QStringLiteral("B"), true);
    addSubmitted(QStringLiteral("waiting"));
    ASSERT_TRUE(
        fixture.execute(QStringLiteral("INSERT INTO 考场 (编号, 考场号, 地点) VALUES (9, 9, '无座位数')")));
    office::Seating seating(*database);
    ASSERT_TRUE(seating.assign(QStringLiteral("A"), 1, 30));
    ASSERT_TRUE(seating.assign(QStringLiteral("A"), 1, 30)); // the seat he has: no change, no audit row
    EXPECT_EQ(auditRows(), 1);

    const struct {
        const char* id;
        int room;
        int seat;
        const char* message;
    } refused[] = {
        {"B", 1, 30, "已安排给考生 A"},
        {"B", 1, 31, "有 30 个座位，没有 31 号座位"},
        {"B", 1, -1, "座位号必须是正整数"},
        {"B", 4, 1, "没有编号为 4 的考场"},
        {"B", 9, 1, "还没有设置座位数"},
        {"waiting", 1, 1, "状态是待审核"},
        {"nobody", 1, 1, "没有身份证号码为 nobody 的考生"},
    };
    for (const auto& r : refused) {
        const auto result = seating.assign(QString::fromUtf8(r.id), r.room, r.seat);
        ASSERT_FALSE(result) << r.message;
        EXPECT_TRUE(result.message().contains(QString::fromUtf8(r.message)))
            << result.message().toStdString();
    }
    EXPECT_EQ(auditRows(), 1);
    EXPECT_EQ(column("座位号", QStringLiteral("B")), QVariant());

    // Moving A to another seat frees the first one.
    ASSERT_TRUE(seating.assign(QStringLiteral("A"), 2, 1));
    ASSERT_TRUE(seating.assign(QStringLiteral("B"), 1, 30));
    const auto log = office::AuditLog(*database).entries(QStringLiteral("A"));
    ASSERT_TRUE(log);
    EXPECT_EQ(log->last().oldValue, QStringLiteral("考场1 座位30"));
    EXPECT_EQ(log->last().newValue, QStringLiteral("考场2 座位1"));

    // The database itself refuses a second candidate on a seat.
    QString error;
    EXPECT_FALSE(fixture.tryExecute(
        QStringLiteral("UPDATE 考生 SET 考场编号 = 1, 座位号 = 30 WHERE 身份证号码 = 'waiting'"), {},
        &error));
    EXPECT_TRUE(error.contains(QStringLiteral("UNIQUE"))) << error.toStdString();
}

TEST_F(Decisions, AutomaticSeatingFillsRoomsInOrderWithoutGapsAndOnlyOnce) {
    // Two small rooms: 考场号 order (room 编号 12 has 考场号 1) decides, not 编号.
    ASSERT_TRUE(fixture.execute(QStringLiteral("DELETE FROM 考场")));
    ASSERT_TRUE(fixture.execute(QStringLiteral("INSERT INTO 考场 (编号, 考场号, 地点, 座位数) VALUES (11, 2, "
                                               "'乙', 2), (12, 1, '甲', 3), (13, 3, '丙', 0)")));
    for (const char* id : {"P1", "P2", "P3", "P4", "P5", "P6", "P7"})
        addSubmitted(QString::fromUtf8(id), true);
    addSubmitted(QStringLiteral("F"));
    ASSERT_TRUE(
        fixture.execute(QStringLiteral("UPDATE 考生 SET 考场编号 = 12, 座位号 = 2 WHERE 身份证号码 = 'P7'")));

    office::Seating seating(*database);
    const auto first = seating.assignAll();
    ASSERT_TRUE(first) << first.message().toStdString();
    EXPECT_EQ(first->seated, 4); // room 12 seats 1 and 3 (2 is P7's), room 11 seats 1 and 2
    EXPECT_EQ(first->unseated, 2);
    const QList<QPair<QString, QString>> expected = {
        {QStringLiteral("P1"), QStringLiteral("12/1")}, {QStringLiteral("P2"), QStringLiteral("12/3")},
        {QStringLiteral("P3"), QStringLiteral("11/1")}, {QStringLiteral("P4"), QStringLiteral("11/2")},
        {QStringLiteral("P5"), QStringLiteral("/")},    {QStringLiteral("P6"), QStringLiteral("/")},
        {QStringLiteral("F"), QStringLiteral("/")},
    };
    for (const auto& [id, seat] : expected)
        EXPECT_EQ(fixture
                      .value(QStringLiteral(
                                 "SELECT coalesce(考场编号, '') || '/' || coalesce(座位号, '') FROM 考生 "
                                 "WHERE 身份证号码 = ?"),
                             {id})
                      .toString(),
                  seat)
            << id.toStdString();
    EXPECT_EQ(auditRows(), 4);

    const auto second = seating.assignAll();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->seated, 0);
    EXPECT_EQ(second->unseated, 2);
    EXPECT_EQ(auditRows(), 4);
}

// Paper language, then post, then identity number; a new language starts a new room while the rooms
// after it seat everyone still waiting, and goes on in the same room when they do not.
TEST_F(Decisions, AutomaticSeatingGivesEachPaperLanguageItsOwnRoomWhereTheRoomsAllow) {
    const struct {
        int secondRoomSeats;
        QList<QPair<const char*, const char*>> seats; // identity number, room 编号/座位号
    } cases[] = {
        {2, {{"A4", "21/1"}, {"A2", "21/2"}, {"A5", "21/3"}, {"A3", "22/1"}, {"A1", "22/2"}}},
        {1, {{"A4", "21/1"}, {"A2", "21/2"}, {"A5", "21/3"}, {"A3", "21/4"}, {"A1", "22/1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.secondRoomSeats);
        ASSERT_TRUE(fixture.execute(QStringLiteral("DELETE FROM 考生")));
        ASSERT_TRUE(fixture.execute(QStringLiteral("DELETE FROM 考场")));
        ASSERT_TRUE(fixture.execute(
            QStringLiteral(
                "INSERT INTO 考场 (编号, 考场号, 地点, 座位数) VALUES (21, 1, '甲', 4), (22, 2, '乙', ?)"),
            {c.secondRoomSeats}));
        // Identity-number order mixes the languages and the posts.
        const QList<QStringList> candidates = {
            {QStringLiteral("A1"), QStringLiteral("蒙古语"), QStringLiteral("财务会计")},
            {QStringLiteral("A2"), QStringLiteral("汉语"), QStringLiteral("财务会计")},
            {QStringLiteral("A3"), QStringLiteral("蒙古语"), QStringLiteral("综合管理")},
            {QStringLiteral("A4"), QStringLiteral("汉语"), QStringLiteral("综合管理")},
            {QStringLiteral("A5"), QStringLiteral("汉语"), QStringLiteral("财务会计")},
        };
        for (const QStringList& candidate : candidates) {
            addSubmitted(candidate[0], true);
            ASSERT_TRUE(fixture.execute(
                QStringLiteral("UPDATE 考生 SET 试卷语言 = ?, 应聘岗位 = ? WHERE 身份证号码 = ?"),
                {candidate[1], candidate[2], candidate[0]}));
        }
        const auto outcome = office::Seating(*database).assignAll();
        ASSERT_TRUE(outcome) << outcome.message().toStdString();
        EXPECT_EQ(outcome->seated, 5);
        EXPECT_EQ(outcome->unseated, 0);
        for (const auto& [id, seat] : c.seats)
            EXPECT_EQ(
                fixture
                    .value(QStringLiteral("SELECT 考场编号 || '/' || 座位号 FROM 考生 WHERE 身份证号码 = ?"),
                           {QString::fromUtf8(id)})
                    .toString(),
                QString::fromUtf8(seat))
                << id;
    }
}

TEST_F(Decisions, ExamPhaseAcceptsItsValuesAndOthersOnlyWhenForced) {
    office::ExamParameters parameters(*database);
    for (const QString& phase : office::ExamParameters::knownPhases())
        ASSERT_TRUE(parameters.set(QStringLiteral("考试状态"), phase));
    const auto refused = parameters.set(QStringLiteral("考试状态"), QStringLiteral("打印"));
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.message().contains(QStringLiteral("关闭提交报名表和打印准考证")))
        << refused.message().toStdString();
    EXPECT_EQ(fixture.value(QStringLiteral("SELECT 值 FROM 参数 WHERE 名称 = '考试状态'")),
              QStringLiteral("结束"));
    EXPECT_EQ(auditRows(), 2); // the demo's phase is 报名 already: setting it again records nothing
    ASSERT_TRUE(parameters.set(QStringLiteral("考试状态"), QStringLiteral("打印"), true));
    EXPECT_EQ(fixture.value(QStringLiteral("SELECT 值 FROM 参数 WHERE 名称 = '考试状态'")),
              QStringLiteral("打印"));
    // Other parameters take any value.
    ASSERT_TRUE(parameters.set(QStringLiteral("考试地点说明"), QStringLiteral("任意")));
    const auto log = office::AuditLog(*database).entries();
    ASSERT_TRUE(log);
    ASSERT_EQ(log->size(), 4);
    EXPECT_EQ(log->at(0).oldValue, QStringLiteral("考试状态=报名"));
    EXPECT_EQ(log->at(0).newValue, QStringLiteral("考试状态=打印准考证"));
    EXPECT_EQ(log->at(2).newValue, QStringLiteral("考试状态=打印"));
    EXPECT_EQ(log->at(3).oldValue, QString());
    EXPECT_TRUE(log->at(3).candidate.isEmpty());
}

// A parameter whose row holds Null has a row all the same: setting it updates the row (adding a second
// one would break the key) and records the empty old value.
TEST_F(Decisions, AParameterStoredAsNullIsUpdatedInPlace) {
    ASSERT_TRUE(fixture.execute(QStringLiteral("UPDATE 参数 SET 值 = NULL WHERE 名称 = '考试时间'")));
    const auto set =
        office::ExamParameters(*database).set(QStringLiteral("考试时间"), QStringLiteral("下午"));
    ASSERT_TRUE(set) << set.message().toStdString();
    EXPECT_EQ(fixture.value(QStringLiteral("SELECT 值 FROM 参数 WHERE 名称 = '考试时间'")),
              QStringLiteral("下午"));
    const auto log = office::AuditLog(*database).entries();
    ASSERT_TRUE(log);
    ASSERT_EQ(log->size(), 1);
    EXPECT_EQ(log->at(0).oldValue, QStringLiteral("考试时间="));
    EXPECT_EQ(log->at(0).newValue, QStringLiteral("考试时间=下午"));
}

TEST_F(Decisions, ListShowsStatesFiltersAndPutsTheNewestDecisionsLast) {
    addSubmitted(QStringLiteral("110A"));
    addSubmitted(QStringLiteral("110B"));
    addSubmitted(QStringLiteral("220C"));
    ASSERT_TRUE(
        fixture.addCandidate(QStringLiteral("000"), {{QStringLiteral("姓名"), QStringLiteral("  ")}}));
    office::Review review(*database);
    ASSERT_TRUE(review.pass(QStringLiteral("110B"), std::nullopt));
    ASSERT_TRUE(review.fail(QStringLiteral("110A"), QStringLiteral("缺照片"), std::nullopt));
    office::CandidateQuery query(*database);
    office::CandidateOrder order;
    order.newestDecisionsLast = true;

    const auto ids = [&](const office::CandidateListFilter& filter) {
        QStringList result;
        const auto listed =
            query.forEachRow(filter, order, {QStringLiteral("身份证号码"), QStringLiteral("理由")},
                             [&](const QStringList& values, CandidateState state) {
                                 result << values[0] + u':' + office::stateName(state) + u':' + values[1];
                             });
        EXPECT_TRUE(listed) << listed.message().toStdString();
        return result;
    };
    EXPECT_EQ(ids({}), (QStringList{QStringLiteral("000:未提交:"), QStringLiteral("220C:待审核:"),
                                    QStringLiteral("110B:通过:"), QStringLiteral("110A:未通过:缺照片")}));
    EXPECT_EQ(ids({CandidateState::Passed, {}, {}}), QStringList{QStringLiteral("110B:通过:")});
    EXPECT_EQ(ids({std::nullopt, {}, QStringLiteral("110")}),
              (QStringList{QStringLiteral("110B:通过:"), QStringLiteral("110A:未通过:缺照片")}));
    EXPECT_EQ(ids({std::nullopt, {}, QStringLiteral("220c名")}), QStringList{QStringLiteral("220C:待审核:")});

    // The newest decision counts, not the first: a second review of 110B puts him last.
    ASSERT_TRUE(review.fail(QStringLiteral("110B"), QStringLiteral("照片模糊"), std::nullopt));
    EXPECT_EQ(ids({}),
              (QStringList{QStringLiteral("000:未提交:"), QStringLiteral("220C:待审核:"),
                           QStringLiteral("110A:未通过:缺照片"), QStringLiteral("110B:未通过:照片模糊")}));
}

} // namespace
