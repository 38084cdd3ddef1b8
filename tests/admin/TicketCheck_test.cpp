// The signing commands of qinglan-admin as a process on a real SQLite file: keygen, the deciding
// commands with --key, what the office's views make of a pass written by hand, and verify reading
// scanned codes from standard input.
#include "office/Database.h"
#include "office/DecisionSigner.h"
#include "support/DecisionSignature.h"
#include "support/TicketCode.h"
#include "tests/admin/AdminProcess.h"
#include "tests/app/PrintedPdf.h"
#include "tests/common/QStringPrinter.h"
#include "tests/common/RegistrationFixture.h"

#include <QFile>
#include <QTemporaryDir>

using testsupport::RegistrationFixture;

namespace {

class TicketCheckCommands : public ::testing::Test {
protected:
    TicketCheckCommands() : fixture(RegistrationFixture::Data::Demo) {}

    void SetUp() override {
        ASSERT_TRUE(keys.isValid());
        ASSERT_NO_FATAL_FAILURE(addCandidate(id, QStringLiteral("李青岚")));
        const AdminRun made = admin({QStringLiteral("keygen"), QStringLiteral("--secret"), secret()});
        ASSERT_EQ(made.exitCode, 0) << made;
    }
    AdminRun admin(const QStringList& words, const QByteArray& input = {}) {
        return runAdmin(fixture.home().path(), words, input);
    }
    QString secret() const { return keys.filePath(QStringLiteral("office.key")); }

    void addCandidate(const QString& number, const QString& name) {
        ASSERT_TRUE(fixture.addCandidate(
            number, {{QStringLiteral("姓名"), name}, {QStringLiteral("照片"), QByteArray("photo")}}));
    }
    // Runs a deciding command with the key; fails the test when it does not succeed.
    void decide(QStringList words) {
        const AdminRun run = admin(words << QStringLiteral("--key") << secret());
        ASSERT_EQ(run.exitCode, 0) << run;
    }
    void passAndSeat(const QString& number, const char* seat) {
        ASSERT_NO_FATAL_FAILURE(decide({QStringLiteral("review"), number, QStringLiteral("--pass")}));
        ASSERT_NO_FATAL_FAILURE(
            decide({QStringLiteral("assign"), number, QStringLiteral("2"), QString::fromLatin1(seat)}));
    }

    // The ticket code of the candidate's row as it is now, with its stored signature.
    static QString codeNow(const QString& number) {
        auto db = office::Database::open();
        const auto row = office::DecisionSigner::rowNow(db.value()->connection(), number);
        return TicketCode{row->payload.canonical(),
                          DecisionSignature::fromStored(row->storedSignature).value_or(QByteArray())}
            .text();
    }
    RegistrationFixture fixture;
    QTemporaryDir keys;
    const QString id = QStringLiteral("150102199003071234");
};

TEST_F(TicketCheckCommands, KeygenRefusesAnExistingFileAndTheProgramFolder) {
    EXPECT_TRUE(QFile::exists(fixture.home().file(QStringLiteral("Model/Office.pub"))));
    const AdminRun again = admin({QStringLiteral("keygen"), QStringLiteral("--secret"), secret()});
    EXPECT_EQ(again.exitCode, 1) << again;
    const AdminRun inside = admin({QStringLiteral("keygen"), QStringLiteral("--secret"),
                                   fixture.home().file(QStringLiteral("Model/office.key"))});
    EXPECT_EQ(inside.exitCode, 1) << inside;
    EXPECT_FALSE(QFile::exists(fixture.home().file(QStringLiteral("Model/office.key"))));
}

// Review columns written by a client, `update 考生 set 审核=1, 通过=1, 考场编号=2, 座位号=7`, carry no
// signature: once the office has a key pair, the list shows the pass as 未验证, automatic seating
// names it and seats it not, and it gets no ticket.
TEST_F(TicketCheckCommands, AHandWrittenPassIsUnverifiedInTheListSeatingAndTickets) {
    EXPECT_EQ(admin({QStringLiteral("review"), id, QStringLiteral("--pass")}).exitCode, 1); // no key
    qputenv("QINGLAN_OFFICE_KEY", secret().toUtf8()); // the setting names the key as well
    const AdminRun passed = admin({QStringLiteral("review"), id, QStringLiteral("--pass")});
    qunsetenv("QINGLAN_OFFICE_KEY");
    ASSERT_EQ(passed.exitCode, 0) << passed;
    ASSERT_NO_FATAL_FAILURE(
        decide({QStringLiteral("assign"), id, QStringLiteral("2"), QStringLiteral("15")}));
    const QString seatedByHand = QStringLiteral("150102199003070011");
    const QString passedByHand = QStringLiteral("150102199003070022");
    ASSERT_NO_FATAL_FAILURE(addCandidate(seatedByHand, QStringLiteral("王五")));
    ASSERT_NO_FATAL_FAILURE(addCandidate(passedByHand, QStringLiteral("赵六")));
    ASSERT_TRUE(fixture.execute(
        QStringLiteral("update 考生 set 审核=1, 通过=1, 考场编号=2, 座位号=7 where 身份证号码 = ?"),
        {seatedByHand}));
    ASSERT_TRUE(fixture.execute(QStringLiteral("update 考生 set 审核=1, 通过=1 where 身份证号码 = ?"),
                                {passedByHand}));

    const AdminRun listed = admin({QStringLiteral("list")});
    ASSERT_EQ(listed.exitCode, 0) << listed;
    const QStringList lines = listed.out.split(u'\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(lines.contains(QStringLiteral("%1\t李青岚\t已安排\t2\t15\t").arg(id))) << listed;
    EXPECT_TRUE(lines.contains(QStringLiteral("%1\t王五\t未验证\t2\t7\t").arg(seatedByHand))) << listed;
    EXPECT_TRUE(lines.contains(QStringLiteral("%1\t赵六\t未验证\t\t\t").arg(passedByHand))) << listed;
    const AdminRun unverified =
        admin({QStringLiteral("list"), QStringLiteral("--state"), QStringLiteral("未验证")});
    EXPECT_EQ(unverified.out.split(u'\n', Qt::SkipEmptyParts).size(), 1 + 2) << unverified;
    EXPECT_TRUE(admin({QStringLiteral("show"), seatedByHand}).out.contains(QStringLiteral("状态：未验证\n")));

    const AdminRun seated =
        admin({QStringLiteral("assign"), QStringLiteral("--auto"), QStringLiteral("--key"), secret()});
    ASSERT_EQ(seated.exitCode, 0) << seated;
    EXPECT_EQ(seated.out,
              QStringLiteral("已安排 0 名考生。\n2 名考生未验证（标为审核通过，但没有有效的后台签名），"
                             "未安排座位：请重新审核。\n"))
        << seated;
    EXPECT_FALSE(fixture.value(QStringLiteral("SELECT 座位号 FROM 考生 WHERE 身份证号码 = ?"), {passedByHand})
                     .isValid());

    const QString pdf = fixture.home().file(QStringLiteral("room2.pdf"));
    const AdminRun tickets = admin({QStringLiteral("tickets"), QStringLiteral("--room"), QStringLiteral("2"),
                                    QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(tickets.exitCode, 0) << tickets;
    EXPECT_EQ(tickets.out, QStringLiteral("已把考场 2 的 1 张准考证写入 %1。\n1 名考生未验证（标为审核通过，"
                                          "但没有有效的后台签名），没有准考证：请重新审核。\n")
                               .arg(pdf))
        << tickets;
    const QString printed = testsupport::PrintedPdf(pdf).text();
    EXPECT_TRUE(printed.contains(QStringLiteral("李青岚"))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("王五"))) << printed.toStdString();

    // Without the public key the office takes the review columns as they stand, as before a key pair.
    ASSERT_TRUE(QFile::remove(fixture.home().file(QStringLiteral("Model/Office.pub"))));
    EXPECT_TRUE(admin({QStringLiteral("list")})
                    .out.contains(QStringLiteral("%1\t王五\t已安排\t2\t7\t").arg(seatedByHand)));
}

TEST_F(TicketCheckCommands, SignedDecisionsVerifyAtTheDoorWithAndWithoutTheDatabase) {
    EXPECT_EQ(admin({QStringLiteral("review"), id, QStringLiteral("--pass")}).exitCode, 1); // no key
    ASSERT_EQ(
        admin({QStringLiteral("review"), id, QStringLiteral("--pass"), QStringLiteral("--key"), secret()})
            .exitCode,
        0);
    qputenv("QINGLAN_OFFICE_KEY", secret().toUtf8()); // the setting names the key as well
    const AdminRun seated = admin({QStringLiteral("assign"), id, QStringLiteral("2"), QStringLiteral("15")});
    qunsetenv("QINGLAN_OFFICE_KEY");
    ASSERT_EQ(seated.exitCode, 0) << seated;

    const QString code = codeNow(id);
    QString altered = code;
    altered[code.size() / 2] = code[code.size() / 2] == u'x' ? u'y' : u'x';
    const QByteArray lines = (code + u'\n' + altered + QStringLiteral("\n\nnot a code\n")).toUtf8();

    const AdminRun checked = admin({QStringLiteral("verify")}, lines);
    ASSERT_EQ(checked.exitCode, 0) << checked;
    const QStringList out = checked.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(out.size(), 3) << checked;
    EXPECT_EQ(out[0], QStringLiteral("有效\t李青岚\t%1\t考场 2\t座位 15\t数据库：一致").arg(id));
    EXPECT_TRUE(out[1].startsWith(QStringLiteral("无效"))) << checked;
    EXPECT_TRUE(out[2].startsWith(QStringLiteral("无效"))) << checked;

    // The seat moved behind the office's back: the ticket still carries a valid signature, and the
    // database says that it no longer matches.
    ASSERT_TRUE(fixture.execute(QStringLiteral("UPDATE 考生 SET 座位号 = 16 WHERE 身份证号码 = ?"), {id}));
    const AdminRun moved = admin({QStringLiteral("verify")}, code.toUtf8());
    EXPECT_TRUE(moved.out.contains(QStringLiteral("有效")) && moved.out.contains(QStringLiteral("不一致")))
        << moved;

    // Without any database: the signature alone decides.
    ASSERT_TRUE(QFile::remove(fixture.home().file(QStringLiteral("Model/Config.ini"))));
    const AdminRun offline = admin({QStringLiteral("verify")}, lines);
    ASSERT_EQ(offline.exitCode, 0) << offline;
    EXPECT_EQ(offline.out.split(u'\n', Qt::SkipEmptyParts).value(0),
              QStringLiteral("有效\t李青岚\t%1\t考场 2\t座位 15").arg(id));
}

} // namespace
