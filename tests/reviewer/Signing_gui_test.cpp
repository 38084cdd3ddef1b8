// Decisions made in the reviewer's window are signed with the department's key, chosen in the window
// or named by QINGLAN_OFFICE_KEY; without the key the office refuses to decide once it has a key pair.
#include "tests/app/ClientTestSupport.h"
#include "tests/common/DepartmentKeys.h"
#include "tests/reviewer/ReviewerTestSupport.h"

#include "tests/app/PrintedPdf.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

namespace {

class SignedDecisions : public reviewertest::ReviewerTest {
protected:
    void SetUp() override {
        ReviewerTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(keys.generate());
        addSubmitted(id, QStringLiteral("张三"));
    }
    void TearDown() override {
        ReviewerTest::TearDown();
        qunsetenv("QINGLAN_OFFICE_KEY");
    }
    QString secretFile() const { return keys.secretFile(); }
    bool rowVerifies() { return testsupport::DepartmentKeys::rowVerifies(database->connection(), id); }

    testsupport::DepartmentKeys keys;
    const QString id = QStringLiteral("150102199001010011");
};

TEST_F(SignedDecisions, WithoutTheKeyNothingIsDecidedAndWithTheChosenOnePassAndSeatAreSigned) {
    open();
    EXPECT_EQ(control<QLabel>("keyStatus")->text(), QStringLiteral("未设置签名密钥"));
    QTest::mouseClick(control<QPushButton>("pass"), Qt::LeftButton);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().icon, toolkit::MsgIcon::Critical);
    // The way to the key is the window's own button, not the command line's option.
    EXPECT_TRUE(
        boxes.last().text.endsWith(QStringLiteral("请先用窗口右下方的“签名密钥…”选择人事部门的私钥文件。")))
        << boxes.last().text.toStdString();
    EXPECT_FALSE(boxes.last().text.contains(QStringLiteral("--key")));
    EXPECT_EQ(column("审核", id), QVariant(0LL));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM 操作记录")), QVariant(0LL));

    clienttest::ScriptedFileDialog dialogs;
    dialogs.choose(secretFile());
    QTest::mouseClick(control<QPushButton>("chooseKey"), Qt::LeftButton);
    EXPECT_TRUE(control<QLabel>("keyStatus")->text().contains(QStringLiteral("office.key")));
    QTest::mouseClick(control<QPushButton>("pass"), Qt::LeftButton);
    EXPECT_EQ(column("通过", id), QVariant(1LL));
    EXPECT_TRUE(rowVerifies());
    const QVariant passSignature = column("签名", id);

    seatAutomatically();
    EXPECT_EQ(column("座位号", id), QVariant(1LL));
    EXPECT_TRUE(rowVerifies());
    EXPECT_NE(column("签名", id), passSignature); // the seat is part of what is signed
    EXPECT_EQ(boxes.count(), 1);
}

TEST_F(SignedDecisions, TheKeySettingIsReadWhenTheWindowOpens) {
    qputenv("QINGLAN_OFFICE_KEY", secretFile().toUtf8());
    open();
    EXPECT_TRUE(control<QLabel>("keyStatus")->text().contains(QStringLiteral("office.key")));
    QTest::keyClick(window.get(), Qt::Key_F8);
    EXPECT_EQ(column("通过", id), QVariant(1LL));
    EXPECT_TRUE(rowVerifies());
    EXPECT_EQ(boxes.count(), 0);

    // A file that holds no key is refused with a message; the window then has no key.
    window.reset();
    qputenv("QINGLAN_OFFICE_KEY", fixture.home().file(QStringLiteral("Model/Config.ini")).toUtf8());
    open();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("读取签名密钥失败：")))
        << boxes.last().text.toStdString();
    EXPECT_EQ(control<QLabel>("keyStatus")->text(), QStringLiteral("未设置签名密钥"));
}

// Review columns written by a client, without the office's signature: once the office has a key pair
// the list shows the pass as 未验证, counts it, filters by it, and the room's tickets leave it out and
// say so.
TEST_F(SignedDecisions, AHandWrittenPassIsListedCountedAndLeftWithoutATicket) {
    const QString byHand = QStringLiteral("150102199001010022");
    addSubmitted(byHand, QStringLiteral("李四"));
    ASSERT_TRUE(fixture.execute(QStringLiteral("UPDATE 考生 SET 审核 = 1, 通过 = 1, 考场编号 = 1, 座位号 = 7 "
                                               "WHERE 身份证号码 = ?"),
                                {byHand}));
    qputenv("QINGLAN_OFFICE_KEY", secretFile().toUtf8());
    open();
    QTest::keyClick(window.get(), Qt::Key_F8); // 张三, passed with the key
    showRoomsTab();
    QTest::mouseClick(control<QPushButton>("autoSeat"), Qt::LeftButton);
    auto* unseated = control<QTableWidget>("previewUnseated"); // the preview says whom it leaves, and why
    ASSERT_EQ(unseated->rowCount(), 1);
    EXPECT_EQ(unseated->item(0, 0)->text(), byHand);
    EXPECT_EQ(unseated->item(0, 4)->text(), QStringLiteral("未验证（没有有效的后台签名，请重新审核）"));
    QTest::mouseClick(control<QPushButton>("confirmSeating"), Qt::LeftButton);
    ASSERT_EQ(column("座位号", id), QVariant(1LL));
    EXPECT_TRUE(control<QLabel>("status")->text().contains(QStringLiteral("1 名考生未验证")))
        << control<QLabel>("status")->text().toStdString();

    const QString counts = control<QLabel>("counts")->text();
    EXPECT_TRUE(counts.contains(QStringLiteral("未验证 1")) && counts.contains(QStringLiteral("已安排 1")))
        << counts.toStdString();
    auto* stateFilter = control<QComboBox>("stateFilter");
    stateFilter->setCurrentIndex(stateFilter->findText(QStringLiteral("未验证")));
    auto* table = control<QTableView>("candidates");
    ASSERT_EQ(table->model()->rowCount(), 1);
    EXPECT_EQ(table->model()->index(0, 0).data().toString(), byHand);
    EXPECT_EQ(table->model()->index(0, 4).data().toString(), QStringLiteral("未验证"));

    // Room 1's tickets: his is left out, and the window says so.
    clienttest::ScriptedFileDialog dialogs;
    const QString room = fixture.home().file(QStringLiteral("考场1.pdf"));
    dialogs.choose(room);
    control<QTableWidget>("roomList")->selectRow(0);
    QTest::mouseClick(control<QPushButton>("roomPdf"), Qt::LeftButton);
    const QString text = testsupport::PrintedPdf(room).text();
    EXPECT_EQ(text.count(u'\f'), 1) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("张三")) && !text.contains(QStringLiteral("李四")));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().icon, toolkit::MsgIcon::Warning);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("1 名考生未验证")))
        << boxes.last().text.toStdString();
    EXPECT_TRUE(control<QLabel>("status")->text().startsWith(QStringLiteral("已把 1 张准考证保存到")));
}

} // namespace
