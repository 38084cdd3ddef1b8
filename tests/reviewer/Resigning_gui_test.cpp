// The exam and rooms tabs on a real database file with signed passes: a new date, or a room's new
// 考场号, is refused without the window's key, and with it stored after a confirmation that counts the
// passes and seats, each signed again, so that the door admits every ticket with the new value.
#include "office/DecisionSigner.h"
#include "office/PassCheck.h"
#include "office/Review.h"
#include "office/Seating.h"
#include "office/TicketCheck.h"
#include "tests/app/ClientTestSupport.h"
#include "tests/common/DepartmentKeys.h"
#include "tests/reviewer/ReviewerTestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

namespace {

using toolkit::MsgAnswer;

// A fixture and two tests that check, through the window's own controls, that changing signed data
// keeps the signatures valid. Set-up signs the passes of two candidates and seats one of them at
// room 2, seat 9. Each test first saves without a key and finds the old value kept, then saves
// with the key and a confirmation. Results are read from the database and from a freshly built
// ticket, not only from the window.
class Resigning : public reviewertest::ReviewerTest {
protected:
    void SetUp() override {
        ReviewerTest::SetUp();
        // The key pair must exist before the signer reads its secret file. The wrapper is needed
        // because a fatal failure inside generate() returns only from generate(), not from here.
        ASSERT_NO_FATAL_FAILURE(keys.generate());
        const office::DecisionSigner signer(*office::SigningKey::read(keys.secretFile()));
        for (const QString& id : {seated, unseated}) {
            addSubmitted(id, id.right(4));
            ASSERT_TRUE(office::Review(*database, signer).pass(id, std::nullopt));
        }
        // Seating takes the signer too, and comes after the pass has been given.
        ASSERT_TRUE(office::Seating(*database, signer).assign(seated, 2, 9));
    }
    QString storedDate() {
        return value(QStringLiteral("SELECT 值 FROM 参数 WHERE 名称 = '考试日期'")).toString();
    }
    // The door's answer to the ticket the office prints for the candidate now.
    office::TicketCheck::Outcome atTheDoor(const QString& id) {
        // The code is built from the row as it stands at the call, so call this again after each
        // save. The row is dereferenced unchecked: the candidate must exist.
        const QString code =
            office::PassCheck::read().ticketCode(*office::DecisionSigner::rowNow(database->connection(), id));
        return office::TicketCheck(*registration::PublicKey::read(registration::PublicKey::path()),
                                   database.get())
            .check(code);
    }
    // Queue any answer before calling this, since the confirmation is answered during the click.
    void save(const QString& date) {
        control<QLineEdit>("examDate")->setText(date);
        QTest::mouseClick(control<QPushButton>("saveExam"), Qt::LeftButton);
    }

    testsupport::DepartmentKeys keys;
    const QString seated = QStringLiteral("150102199001010011");
    const QString unseated = QStringLiteral("150102199001010022");
    const QString later = QStringLiteral("2027年4月10日");
};

TEST_F(Resigning, ANewDateIsStoredOnlyWithTheKeyAndEveryTicketStillAdmits) {
    open();
    const QString before = storedDate();
    save(later);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().icon, toolkit::MsgIcon::Critical);
    // Two passes depend on the date, seated or not; the one in brackets is the seated candidate,
    // already among the two.
    EXPECT_EQ(boxes.last().text,
              QStringLiteral(
                  "新的考试日期会使 2 名考生已签名的审核通过（其中 1 名已安排座位）失效：请先用“签名密钥…”"
                  "选择签名密钥，保存时一并重新签名。考试参数未保存。"));
    EXPECT_EQ(storedDate(), before);
    EXPECT_TRUE(atTheDoor(seated).valid());

    clienttest::ScriptedFileDialog dialogs;
    dialogs.choose(keys.secretFile());
    QTest::mouseClick(control<QPushButton>("chooseKey"), Qt::LeftButton);
    boxes.queueAnswer(MsgAnswer::No);
    save(later);
    // One box from the refusal and one from this confirmation, so choosing the key raised none.
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().buttons, toolkit::MsgButtons::YesNo);
    EXPECT_TRUE(
        boxes.last().text.startsWith(QStringLiteral("新的考试日期会使 2 名考生已签名的审核通过（其中 1 "
                                                    "名已安排座位）失效，保存时将用签名密钥重新签名。")))
        << boxes.last().text.toStdString();
    EXPECT_EQ(storedDate(), before);

    boxes.queueAnswer(MsgAnswer::Yes);
    save(later);
    // Only the confirmation was added; success is reported in the status label.
    EXPECT_EQ(boxes.count(), 3);
    EXPECT_EQ(storedDate(), later);
    EXPECT_EQ(
        control<QLabel>("status")->text(),
        QStringLiteral("考试参数已保存。已用签名密钥重新签名 2 名考生的审核通过（其中 1 名已安排座位）。"));
    const office::TicketCheck::Outcome admitted = atTheDoor(seated);
    EXPECT_TRUE(admitted.valid());
    EXPECT_EQ(admitted.payload->examDate, later);
    EXPECT_EQ(atTheDoor(unseated).verdict, office::TicketCheck::Verdict::Unseated); // signed, not yet seated
    // The door's verdict stops at the missing seat, so the new signature is checked on the row
    // itself.
    EXPECT_TRUE(testsupport::DepartmentKeys::rowVerifies(database->connection(), unseated));
    // One row for each pass signed again; the refused and the declined save added none.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM 操作记录 WHERE 操作 = '重新签名'")), QVariant(2LL));
}

TEST_F(Resigning, ARoomsNewNumberIsStoredOnlyWithTheKeyAndItsTicketsStillAdmit) {
    open();
    control<QTabWidget>("panels")->setCurrentWidget(control<QWidget>("rooms"));
    auto* rooms = control<QTableWidget>("roomList");
    // If no row matched, the check of the spin box below would show it.
    for (int row = 0; row < rooms->rowCount(); ++row)
        if (rooms->item(row, 0)->text() == QStringLiteral("2"))
            rooms->selectRow(row);
    auto* number = control<QSpinBox>("roomNumber");
    EXPECT_EQ(number->value(), 2);
    // The row is found by 编号, which stays 2 while 考场号 changes to 12.
    const auto storedNumber = [&] { return value(QStringLiteral("SELECT 考场号 FROM 考场 WHERE 编号 = 2")); };

    number->setValue(12);
    QTest::mouseClick(control<QPushButton>("saveRoom"), Qt::LeftButton);
    ASSERT_EQ(boxes.count(), 1);
    // Only candidates seated in the room are affected, hence 1 here against 2 for the date.
    EXPECT_EQ(boxes.last().text,
              QStringLiteral(
                  "考场 2 的新考场号会使 1 名考生已签名的审核通过（其中 1 名已安排座位）失效：请先用“签名"
                  "密钥…”选择签名密钥，保存时一并重新签名。考场未修改。"));
    EXPECT_EQ(storedNumber(), QVariant(2LL));

    ASSERT_TRUE(window->useKey(keys.secretFile()));
    number->setValue(12);
    boxes.queueAnswer(MsgAnswer::Yes);
    QTest::mouseClick(control<QPushButton>("saveRoom"), Qt::LeftButton);
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_EQ(storedNumber(), QVariant(12LL));
    EXPECT_EQ(
        control<QLabel>("status")->text(),
        QStringLiteral("考场 2 已保存。已用签名密钥重新签名 1 名考生的审核通过（其中 1 名已安排座位）。"));
    const office::TicketCheck::Outcome admitted = atTheDoor(seated);
    EXPECT_TRUE(admitted.valid());
    // The ticket carries 考场号 as text, not the room's 编号, which is still 2.
    EXPECT_EQ(admitted.payload->room, QStringLiteral("12"));
}

} // namespace
