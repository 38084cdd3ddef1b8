// What the reviewer's window shows is what is stored: F5 reads every tab again after another process
// (qinglan-admin, on the same SQLite file) changed the exam, a room and a candidate; 保存 on the exam
// tab shows what is stored and says what another office changed meanwhile; the seat controls show the
// selected candidate's room and seat.
#include "tests/admin/AdminProcess.h"
#include "tests/reviewer/ReviewerTestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

namespace {

class Refresh : public reviewertest::ReviewerTest {
protected:
    // Runs qinglan-admin on the window's database, as another office would; fails the test when it fails.
    void admin(const QStringList& words) {
        const AdminRun run = runAdmin(fixture.home().path(), words);
        ASSERT_EQ(run.exitCode, 0) << run;
    }
    QString text(const char* name) {
        if (auto* line =
                qobject_cast<QLineEdit*>(testsupport::find<QWidget>(window.get(), QString::fromLatin1(name))))
            return line->text();
        return control<QLabel>(name)->text();
    }
    // The cell of the row whose first cell is `key`, in table `name`.
    QString cell(const char* name, const QString& key, int column) {
        auto* table = control<QTableWidget>(name);
        for (int row = 0; row < table->rowCount(); ++row)
            if (table->item(row, 0)->text() == key)
                return table->item(row, column)->text();
        return QStringLiteral("(no row %1)").arg(key);
    }
    void select(const QString& number) {
        auto* table = control<QTableView>("candidates");
        for (int row = 0; row < table->model()->rowCount(); ++row)
            if (table->model()->index(row, 0).data().toString() == number)
                table->selectRow(row);
        ASSERT_EQ(table->model()->index(table->currentIndex().row(), 0).data().toString(), number);
    }
    // The room (its 编号) and seat the move's controls show; "-" for no room.
    QString seatControls() {
        auto* room = control<QComboBox>("moveRoom");
        return (room->currentIndex() < 0 ? QStringLiteral("-") : room->currentData().toString()) + u'/' +
               QString::number(control<QSpinBox>("moveSeat")->value());
    }

    const QString id = QStringLiteral("150102199001010011");
};

TEST_F(Refresh, F5ReadsEveryTabAgainAfterAnotherProcess) {
    addSubmitted(id, QStringLiteral("张三"));
    open();
    EXPECT_EQ(text("examDate"), QStringLiteral("2027年3月20日"));
    const QString place = cell("roomList", QStringLiteral("1"), 2);
    EXPECT_EQ(cell("arrivalCounts", QStringLiteral("1"), 3), QStringLiteral("0"));
    control<QLineEdit>("examTime")->setText(QStringLiteral("下午2:00")); // typed, not saved

    admin({QStringLiteral("set-param"), QStringLiteral("考试日期"), QStringLiteral("2027年5月1日")});
    admin({QStringLiteral("room"), QStringLiteral("set"), QStringLiteral("1"), QStringLiteral("地点"),
           QStringLiteral("青岚市第三中学 礼堂")});
    admin({QStringLiteral("review"), id, QStringLiteral("--pass")});
    admin({QStringLiteral("room"), QStringLiteral("add"), QStringLiteral("4"), QStringLiteral("4"),
           QStringLiteral("30"), QStringLiteral("青岚市第三中学 实验楼301")});
    admin({QStringLiteral("assign"), id, QStringLiteral("4"), QStringLiteral("3")});
    ASSERT_TRUE(
        fixture.execute(QStringLiteral("INSERT INTO 签到 (身份证号码, 时间, 计算机, 登录名) VALUES (?, "
                                       "'2027-05-01 08:30:00', 'door-1', 'demo')"),
                        {id}));
    EXPECT_EQ(text("examDate"), QStringLiteral("2027年3月20日")); // nothing changes by itself

    QTest::keyClick(window.get(), Qt::Key_F5);
    EXPECT_EQ(text("examDate"), QStringLiteral("2027年5月1日"));
    EXPECT_EQ(text("examTime"),
              value(QStringLiteral("SELECT 值 FROM 参数 WHERE 名称 = '考试时间'")).toString());
    EXPECT_EQ(cell("roomList", QStringLiteral("1"), 2), QStringLiteral("青岚市第三中学 礼堂"));
    EXPECT_NE(place, QStringLiteral("青岚市第三中学 礼堂"));
    EXPECT_EQ(cell("roomList", QStringLiteral("4"), 4), QStringLiteral("1"));
    EXPECT_TRUE(text("decision").contains(QStringLiteral("状态：已安排"))) << text("decision").toStdString();
    EXPECT_EQ(seatControls(), QStringLiteral("4/3"));         // in the room added meanwhile
    EXPECT_EQ(control<QTableWidget>("audit")->rowCount(), 2); // his review and his seat
    EXPECT_EQ(cell("arrivalCounts", QStringLiteral("4"), 3) + u'/' +
                  cell("arrivalCounts", QStringLiteral("4"), 4),
              QStringLiteral("1/1"));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(Refresh, SaveShowsWhatIsStoredAndSaysWhatAnotherOfficeChanged) {
    open();
    control<QLineEdit>("examDate")->setText(QStringLiteral("2027年4月10日"));
    admin({QStringLiteral("set-param"), QStringLiteral("考试时间"), QStringLiteral("下午2:00-4:30")});
    QTest::mouseClick(control<QPushButton>("saveExam"), Qt::LeftButton);
    EXPECT_EQ(value(QStringLiteral("SELECT 值 FROM 参数 WHERE 名称 = '考试日期'")),
              QStringLiteral("2027年4月10日"));
    EXPECT_EQ(text("examDate"), QStringLiteral("2027年4月10日"));
    EXPECT_EQ(text("examTime"), QStringLiteral("下午2:00-4:30"));
    EXPECT_EQ(text("status"),
              QStringLiteral("考试参数已保存。其间已由他人修改：考试时间为“下午2:00-4:30”。"));

    QTest::mouseClick(control<QPushButton>("saveExam"), Qt::LeftButton); // nothing typed since
    EXPECT_EQ(text("status"), QStringLiteral("考试参数没有改变。"));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM 操作记录")), QVariant(2LL)); // the two changes
}

TEST_F(Refresh, TheSeatControlsShowTheSelectedCandidatesRoomAndSeat) {
    const QString other = QStringLiteral("150102199001010022");
    const QString unseated = QStringLiteral("150102199001010033");
    for (const QString& number : {id, other, unseated})
        addSubmitted(number, QStringLiteral("考生") + number.right(2), QStringLiteral("信息技术"),
                     {{QStringLiteral("审核"), true}, {QStringLiteral("通过"), true}});
    ASSERT_TRUE(fixture.execute(
        QStringLiteral("UPDATE 考生 SET 考场编号 = 2, 座位号 = 5 WHERE 身份证号码 = ?"), {id}));
    ASSERT_TRUE(fixture.execute(
        QStringLiteral("UPDATE 考生 SET 考场编号 = 3, 座位号 = 7 WHERE 身份证号码 = ?"), {other}));
    open();
    select(id);
    EXPECT_EQ(seatControls(), QStringLiteral("2/5"));
    control<QSpinBox>("moveSeat")->setValue(9); // typed for him, not moved
    select(other);
    EXPECT_EQ(seatControls(), QStringLiteral("3/7"));
    select(unseated);
    EXPECT_EQ(seatControls(), QStringLiteral("-/1"));
    QTest::mouseClick(control<QPushButton>("moveCandidate"), Qt::LeftButton); // no room chosen: nothing
    EXPECT_FALSE(column("座位号", unseated).isValid());
    QTest::keyClick(window.get(), Qt::Key_F5); // the rooms read again choose no room for him either
    EXPECT_EQ(seatControls(), QStringLiteral("-/1"));
    select(id);
    EXPECT_EQ(seatControls(), QStringLiteral("2/5"));
}

} // namespace
