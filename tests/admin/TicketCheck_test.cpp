// The signing commands of qinglan-admin as a process on a real SQLite file: keygen, the deciding
// commands with --key, what the office's views make of a pass written by hand, and verify reading
// scanned codes from standard input.
#include "tests/admin/SignedExamFixture.h"
#include "tests/app/PrintedPdf.h"
#include "tests/common/QStringPrinter.h"

#include <QFile>
#include <QFileInfo>

namespace {

using admintest::ExamDate;
using admintest::TicketCheckCommands;

TEST_F(TicketCheckCommands, KeygenRefusesAnExistingFileAndTheProgramFolder) {
    EXPECT_TRUE(QFile::exists(fixture.home().file(QStringLiteral("Model/Office.pub"))));
    const AdminRun again = admin({QStringLiteral("keygen"), QStringLiteral("--secret"), secret()});
    EXPECT_EQ(again.exitCode, 1) << again;
    // Inside the program folder, also in a folder not made yet, or beside the program itself.
    for (const QString& inside : {fixture.home().file(QStringLiteral("Model/office.key")),
                                  fixture.home().file(QStringLiteral("Model/keys/office.key")),
                                  QStringLiteral(QINGLAN_BINARY_DIR "/keys/office.key")}) {
        const AdminRun refused = admin({QStringLiteral("keygen"), QStringLiteral("--secret"), inside});
        EXPECT_EQ(refused.exitCode, 1) << refused;
        EXPECT_TRUE(refused.err.contains(QStringLiteral("秘密密钥不能放在程序目录"))) << refused;
        EXPECT_FALSE(QFileInfo::exists(inside)) << inside.toStdString();
    }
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
    EXPECT_TRUE(lines.contains(QStringLiteral("%1\t李青岚\t已安排\t2\t15\t\t").arg(id))) << listed;
    EXPECT_TRUE(lines.contains(QStringLiteral("%1\t王五\t未验证\t2\t7\t\t").arg(seatedByHand))) << listed;
    EXPECT_TRUE(lines.contains(QStringLiteral("%1\t赵六\t未验证\t\t\t\t").arg(passedByHand))) << listed;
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

// Every kind of ticket the door may see, each answered online (the office's database at hand), offline
// with the exam's date, and offline without it.
TEST_F(TicketCheckCommands, TheDoorAnswersEachKindOfTicket) {
    struct Ticket {
        const char* what;
        QString code;
        QString online, offlineDated, offline;
    };
    QList<Ticket> tickets;
    const auto signedLine = [](const QString& name, const QString& number, const QString& room,
                               const QString& seat, const QString& date = ExamDate) {
        return QStringLiteral("%1\t%2\t考场 %3\t座位 %4\t考试日期 %5").arg(name, number, room, seat, date);
    };

    ASSERT_NO_FATAL_FAILURE(passAndSeat(id, "15"));
    const QString valid = signedLine(QStringLiteral("李青岚"), id, QStringLiteral("2"), QStringLiteral("15"));
    tickets.append({"valid", codeNow(id), QStringLiteral("有效\t") + valid + QStringLiteral("\t数据库：一致"),
                    QStringLiteral("有效\t") + valid, QStringLiteral("有效\t") + valid});

    const QString failed = QStringLiteral("150102199003070033");
    ASSERT_NO_FATAL_FAILURE(addCandidate(failed, QStringLiteral("钱七")));
    ASSERT_NO_FATAL_FAILURE(passAndSeat(failed, "16"));
    const QString failedLine =
        signedLine(QStringLiteral("钱七"), failed, QStringLiteral("2"), QStringLiteral("16"));
    tickets.append({"failed after the ticket was printed", codeNow(failed),
                    QStringLiteral("无效\t已撤销\t") + failedLine, QStringLiteral("有效\t") + failedLine,
                    QStringLiteral("有效\t") + failedLine});
    ASSERT_NO_FATAL_FAILURE(
        decide({QStringLiteral("review"), failed, QStringLiteral("--fail"), QStringLiteral("照片不清晰")}));

    const QString moved = QStringLiteral("150102199003070044");
    ASSERT_NO_FATAL_FAILURE(addCandidate(moved, QStringLiteral("孙八")));
    ASSERT_NO_FATAL_FAILURE(passAndSeat(moved, "17"));
    const QString movedLine =
        signedLine(QStringLiteral("孙八"), moved, QStringLiteral("2"), QStringLiteral("17"));
    tickets.append({"seat changed behind the office's back", codeNow(moved),
                    QStringLiteral("无效\t已撤销\t") + movedLine, QStringLiteral("有效\t") + movedLine,
                    QStringLiteral("有效\t") + movedLine});
    ASSERT_TRUE(fixture.execute(QStringLiteral("UPDATE 考生 SET 座位号 = 18 WHERE 身份证号码 = ?"), {moved}));

    const QString earlier = QStringLiteral("150102199003070055");
    const QString otherDate = QStringLiteral("2026年9月1日");
    ASSERT_NO_FATAL_FAILURE(addCandidate(earlier, QStringLiteral("周九")));
    // Each change of the date signs the passes again, the valid one back to the same bytes.
    ASSERT_NO_FATAL_FAILURE(decide({QStringLiteral("set-param"), QStringLiteral("考试日期"), otherDate}));
    ASSERT_NO_FATAL_FAILURE(passAndSeat(earlier, "19"));
    const QString earlierLine =
        signedLine(QStringLiteral("周九"), earlier, QStringLiteral("2"), QStringLiteral("19"), otherDate);
    tickets.append({"signed for another exam date", codeNow(earlier),
                    QStringLiteral("无效\t考试日期不符\t") + earlierLine,
                    QStringLiteral("无效\t考试日期不符\t") + earlierLine,
                    QStringLiteral("有效\t") + earlierLine});
    ASSERT_NO_FATAL_FAILURE(decide({QStringLiteral("set-param"), QStringLiteral("考试日期"), ExamDate}));

    const QString unseated = QStringLiteral("150102199003070066");
    ASSERT_NO_FATAL_FAILURE(addCandidate(unseated, QStringLiteral("吴十")));
    ASSERT_NO_FATAL_FAILURE(decide({QStringLiteral("review"), unseated, QStringLiteral("--pass")}));
    const QString unseatedLine = QStringLiteral("无效\t未安排座位\t") +
                                 signedLine(QStringLiteral("吴十"), unseated, QString(), QString());
    tickets.append({"passed, not yet seated", codeNow(unseated), unseatedLine, unseatedLine, unseatedLine});

    // Signed over a name with a carriage return, an escape sequence, a NUL and a direction override: none
    // of them reaches the terminal. No candidate has this number.
    registration::TicketPayload hostile;
    hostile.examDate = ExamDate;
    hostile.id = QStringLiteral("150102199003079999\x1b[1A");
    hostile.name = QStringLiteral("李\r\x1b[2K") + QChar(0) + QStringLiteral("\u202E青岚");
    hostile.room = QStringLiteral("2");
    hostile.seat = QStringLiteral("20\n有效");
    const QString hostileLine = signedLine(QStringLiteral("李 \uFFFD[2K\uFFFD\uFFFD青岚"),
                                           QStringLiteral("150102199003079999\uFFFD[1A"), QStringLiteral("2"),
                                           QStringLiteral("20 有效"));
    tickets.append({"control characters", codeSignedOver(hostile),
                    QStringLiteral("无效\t已撤销\t") + hostileLine + QStringLiteral("\t数据库：没有这名考生"),
                    QStringLiteral("有效\t") + hostileLine, QStringLiteral("有效\t") + hostileLine});

    QString altered = tickets.first().code;
    const qsizetype at = altered.size() / 2;
    altered[at] = altered[at] == u'x' ? u'y' : u'x';
    const QString badSignature = QStringLiteral("无效\t签名不符");
    tickets.append({"altered", altered, badSignature, badSignature, badSignature});
    const QString notACode = QStringLiteral("无效\t不是准考证二维码");
    tickets.append({"not a code", QStringLiteral("QL1.hello"), notACode, notACode, notACode});

    QByteArray scans;
    for (const Ticket& ticket : tickets)
        scans += (ticket.code + QStringLiteral("\n\n")).toUtf8(); // empty lines are skipped
    const struct {
        const char* mode;
        QStringList words;
        QString Ticket::*expected;
    } modes[] = {
        {"online", {QStringLiteral("verify")}, &Ticket::online},
        {"offline, dated",
         {QStringLiteral("verify"), QStringLiteral("--offline"), QStringLiteral("--exam-date"), ExamDate},
         &Ticket::offlineDated},
        {"offline", {QStringLiteral("verify"), QStringLiteral("--offline")}, &Ticket::offline},
    };
    for (const auto& mode : modes) {
        const AdminRun checked = admin(mode.words, scans);
        ASSERT_EQ(checked.exitCode, 0) << mode.mode << "\n" << checked;
        const QStringList lines = checked.out.split(u'\n');
        ASSERT_EQ(lines.size(), tickets.size() + 1) << mode.mode << "\n" << checked; // each line ended
        for (int i = 0; i < tickets.size(); ++i)
            EXPECT_EQ(lines[i], tickets[i].*mode.expected) << mode.mode << ": " << tickets[i].what;
        EXPECT_TRUE(checked.err.isEmpty()) << checked;
    }

    // Without any database the dated check still refuses another date; a date is a value.
    ASSERT_TRUE(QFile::remove(fixture.home().file(QStringLiteral("Model/Config.ini"))));
    const AdminRun noDatabase =
        admin({QStringLiteral("verify"), QStringLiteral("--exam-date"), ExamDate}, scans);
    ASSERT_EQ(noDatabase.exitCode, 0) << noDatabase;
    EXPECT_EQ(noDatabase.out.split(u'\n').value(3), tickets[3].offlineDated) << noDatabase;
    EXPECT_EQ(admin({QStringLiteral("verify"), QStringLiteral("--exam-date")}).exitCode, 2);
}

} // namespace
