// A new exam date or a room's new 考场号 changes what every pass there signs: on a real SQLite file the
// change is refused without the key while signed passes exist, and made with it together with the
// passes signed again, so that the door still admits every ticket; resign mends what a change made
// without signing again broke, and nothing else.
#include "office/DecisionSigner.h"
#include "office/ExamParameters.h"
#include "office/PassCheck.h"
#include "office/Resigning.h"
#include "office/Review.h"
#include "office/Rooms.h"
#include "office/Seating.h"
#include "office/SigningKey.h"
#include "office/TicketCheck.h"
#include "tests/common/DepartmentKeys.h"
#include "tests/common/QStringPrinter.h"
#include "tests/office/OfficeFixture.h"

namespace {

const QString ExamDate = QStringLiteral("2027年3月20日");
const QString Later = QStringLiteral("2027年4月10日");

class Resigning : public OfficeTest {
protected:
    void SetUp() override {
        OfficeTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(keys.generate());
        ASSERT_TRUE(fixture.setParam(QStringLiteral("考试日期"), ExamDate));
        for (const QString& id : {seated, unseated, waiting})
            addSubmitted(id);
        for (const QString& id : {seated, unseated})
            ASSERT_TRUE(office::Review(*database, signer()).pass(id, std::nullopt));
        ASSERT_TRUE(office::Seating(*database, signer()).assign(seated, 1, 3));
        auditBefore = auditRows();
    }
    office::DecisionSigner signer() {
        return office::DecisionSigner(*office::SigningKey::read(keys.secretFile()));
    }
    bool rowVerifies(const QString& id) {
        return testsupport::DepartmentKeys::rowVerifies(database->connection(), id);
    }
    // The ticket code of the candidate as the office prints it now.
    QString ticketCode(const QString& id) {
        return office::PassCheck::read().ticketCode(
            *office::DecisionSigner::rowNow(database->connection(), id));
    }
    office::TicketCheck::Outcome atTheDoor(const QString& code) {
        return office::TicketCheck(*registration::PublicKey::read(registration::PublicKey::path()),
                                   database.get())
            .check(code);
    }
    QString examDate() {
        return office::ExamParameters::value(database->connection(), QStringLiteral("考试日期"));
    }
    QStringList resignRows() {
        return fixture
            .value(QStringLiteral("SELECT group_concat(考生 || ' ' || 旧值 || '→' || 新值, char(10)) FROM "
                                  "(SELECT * FROM 操作记录 WHERE 操作 = '重新签名' ORDER BY 编号)"))
            .toString()
            .split(u'\n', Qt::SkipEmptyParts);
    }

    testsupport::DepartmentKeys keys;
    const QString seated = QStringLiteral("110101199001011234");
    const QString unseated = QStringLiteral("110101199001011250");
    const QString waiting = QStringLiteral("110101199001011269");
    qlonglong auditBefore = 0;
};

TEST_F(Resigning, ANewExamDateWithoutTheKeyIsRefusedAndChangesNothing) {
    const QVariant signature = column("签名", seated);
    const auto affected = office::Resigning(*database).affected(std::nullopt);
    ASSERT_TRUE(affected) << affected.message().toStdString();
    EXPECT_EQ(affected->passes, 2);
    EXPECT_EQ(affected->seated, 1);

    const auto refused = office::ExamParameters(*database).set(QStringLiteral("考试日期"), Later);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.message(),
              QStringLiteral(
                  "修改考试日期会使 2 名考生已签名的审核通过（其中 1 名已安排座位）失效，须在修改的同时用签名"
                  "密钥重新签名，未做任何更改：请用 --key 文件 或设置 QINGLAN_OFFICE_KEY 指定签名密钥。"));
    EXPECT_EQ(examDate(), ExamDate);
    EXPECT_EQ(column("签名", seated), signature);
    EXPECT_EQ(auditRows(), auditBefore);
    EXPECT_TRUE(atTheDoor(ticketCode(seated)).valid());
    // What no pass signs changes as before.
    EXPECT_TRUE(office::ExamParameters(*database).set(QStringLiteral("考试时间"), QStringLiteral("下午")));
}

TEST_F(Resigning, ANewExamDateSignsEveryPassAgainAndTheDoorAdmitsTheNewTicket) {
    const QString oldTicket = ticketCode(seated);
    const auto changed = office::ExamParameters(*database, signer()).set(QStringLiteral("考试日期"), Later);
    ASSERT_TRUE(changed) << changed.message().toStdString();
    EXPECT_EQ(changed->passes, 2);
    EXPECT_EQ(changed->seated, 1);
    EXPECT_EQ(examDate(), Later);
    for (const QString& id : {seated, unseated}) {
        EXPECT_TRUE(rowVerifies(id)) << id.toStdString();
        EXPECT_EQ(office::DecisionSigner::rowNow(database->connection(), id)->payload.examDate, Later);
    }
    EXPECT_FALSE(column("签名", waiting).isValid());

    const office::TicketCheck::Outcome now = atTheDoor(ticketCode(seated));
    EXPECT_TRUE(now.valid());
    EXPECT_EQ(now.payload->examDate, Later);
    EXPECT_EQ(atTheDoor(oldTicket).verdict, office::TicketCheck::Verdict::OtherDate);

    const QString change = QStringLiteral(" 考试日期=%1→考试日期=%2").arg(ExamDate, Later);
    EXPECT_EQ(resignRows(), (QStringList{seated + change, unseated + change}));
    EXPECT_EQ(auditRows(), auditBefore + 3); // the parameter and the two passes
}

TEST_F(Resigning, ARoomsNewNumberSignsAgainOnlyThePassesSeatedThere) {
    ASSERT_TRUE(office::Seating(*database, signer()).assign(unseated, 2, 1));
    const QVariant otherRoom = column("签名", unseated);
    auditBefore = auditRows();

    const auto refused = office::Rooms(*database).set(1, QStringLiteral("考场号"), QStringLiteral("11"));
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.message().startsWith(QStringLiteral("修改考场 1 的考场号会使 1 名考生")))
        << refused.message().toStdString();
    EXPECT_EQ(auditRows(), auditBefore);
    EXPECT_EQ(fixture.value(QStringLiteral("SELECT 考场号 FROM 考场 WHERE 编号 = 1")), QVariant(1LL));
    // A room where no one is seated, and a column that no pass signs, change without the key.
    EXPECT_TRUE(office::Rooms(*database).set(3, QStringLiteral("考场号"), QStringLiteral("33")));
    EXPECT_TRUE(office::Rooms(*database).set(1, QStringLiteral("地点"), QStringLiteral("新楼101")));

    const auto changed =
        office::Rooms(*database, signer()).set(1, QStringLiteral("考场号"), QStringLiteral("11"));
    ASSERT_TRUE(changed) << changed.message().toStdString();
    EXPECT_EQ(changed->passes, 1);
    EXPECT_TRUE(rowVerifies(seated));
    const office::TicketCheck::Outcome now = atTheDoor(ticketCode(seated));
    EXPECT_TRUE(now.valid());
    EXPECT_EQ(now.payload->room, QStringLiteral("11"));
    EXPECT_EQ(column("签名", unseated), otherRoom);
    EXPECT_EQ(resignRows(), QStringList{seated + QStringLiteral(" 考场号=1→考场号=11")});
}

// A date changed by a program that did not sign again: the audit row of that change says which date
// the broken signatures were made with, and resign signs those passes again; a pass whose own data
// changed after it is left to be reviewed again.
TEST_F(Resigning, ResignMendsOnlyWhatAnEarlierChangeBroke) {
    const QString tampered = QStringLiteral("110101199001011277");
    addSubmitted(tampered);
    ASSERT_TRUE(office::Review(*database, signer()).pass(tampered, std::nullopt));
    ASSERT_TRUE(
        fixture.execute(QStringLiteral("UPDATE 考生 SET 姓名 = '改名' WHERE 身份证号码 = ?"), {tampered}));
    ASSERT_TRUE(fixture.execute(QStringLiteral("UPDATE 参数 SET 值 = ? WHERE 名称 = '考试日期'"), {Later}));
    ASSERT_TRUE(fixture.execute(
        QStringLiteral("INSERT INTO 操作记录 (时间, 登录名, 系统用户, 操作, 考生, 旧值, 新值) VALUES "
                       "('2027-01-01 09:00:00', 'demo', 'x', '设置参数', '', ?, ?)"),
        {QStringLiteral("考试日期=") + ExamDate, QStringLiteral("考试日期=") + Later}));
    for (const QString& id : {seated, unseated, tampered})
        EXPECT_FALSE(rowVerifies(id)) << id.toStdString();
    auditBefore = auditRows();

    const auto withoutKey = office::Resigning(*database).resign(std::nullopt);
    ASSERT_FALSE(withoutKey);
    EXPECT_EQ(auditRows(), auditBefore);

    const auto mended = office::Resigning(*database, signer()).resign(std::nullopt);
    ASSERT_TRUE(mended) << mended.message().toStdString();
    EXPECT_EQ(mended->passes, 2);
    EXPECT_EQ(mended->seated, 1);
    EXPECT_EQ(mended->unexplained, 1);
    EXPECT_TRUE(rowVerifies(seated));
    EXPECT_TRUE(rowVerifies(unseated));
    EXPECT_FALSE(rowVerifies(tampered));
    EXPECT_TRUE(atTheDoor(ticketCode(seated)).valid());
    EXPECT_EQ(resignRows(),
              (QStringList{
                  QStringLiteral("%1 考试日期=%2 考场号=1→考试日期=%3 考场号=1").arg(seated, ExamDate, Later),
                  QStringLiteral("%1 考试日期=%2→考试日期=%3").arg(unseated, ExamDate, Later)}));

    // Once mended, nothing is left to do.
    const auto again = office::Resigning(*database, signer()).resign(std::nullopt);
    ASSERT_TRUE(again) << again.message().toStdString();
    EXPECT_EQ(again->passes, 0);
    EXPECT_EQ(again->unexplained, 1);
}

} // namespace
