// The reviewer's window driven as a reviewer drives it, on a real SQLite file: every control found by
// its object name, a whole review from the list filtered to 待审核 to the exam's phase, each step
// checked in the database and in the audit table.
#include "office/AuditLog.h"
#include "office/CandidateExport.h"
#include "office/Csv.h"
#include "reviewer/CandidateListModel.h"
#include "reviewer/CandidateListPanel.h"
#include "tests/app/ClientTestSupport.h"
#include "tests/app/PrintedPdf.h"
#include "tests/reviewer/ReviewerTestSupport.h"
#include "toolkit/PictureControl.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <algorithm>

namespace {

using toolkit::MsgAnswer;

class ReviewWindowTest : public reviewertest::ReviewerTest {
protected:
    void SetUp() override {
        ReviewerTest::SetUp();
        addSubmitted(QStringLiteral("150102199001010011"), QStringLiteral("张三"), QStringLiteral("信息技术"),
                     {{QStringLiteral("奖惩情况"), QStringLiteral("2019年获优秀员工")},
                      {QStringLiteral("性别"), QStringLiteral("男")},
                      {QStringLiteral("照片"), pictureBytes({180, 240}, QColor(200, 40, 40))}});
        addSubmitted(QStringLiteral("150102199001010022"), QStringLiteral("李四"),
                     QStringLiteral("财务会计"));
        addSubmitted(QStringLiteral("150102199001010033"), QStringLiteral("王五"));
        ASSERT_TRUE(fixture.addCandidate(QStringLiteral("150102199001010000"))); // an account only
        addSubmitted(QStringLiteral("150102199001010044"), QStringLiteral("赵六"), QStringLiteral("信息技术"),
                     {{QStringLiteral("审核"), true}, {QStringLiteral("通过"), true}});
        ASSERT_TRUE(fixture.execute(
            QStringLiteral("INSERT INTO 词典 (字段, 值, 编号) VALUES ('不通过理由', '照片不清晰', 1), "
                           "('不通过理由', '学历不符合岗位要求', 2)")));
    }

    QStringList listedIds() {
        auto* table = control<QTableView>("candidates");
        QStringList ids;
        for (int row = 0; row < table->model()->rowCount(); ++row)
            ids << table->model()->index(row, 0).data().toString();
        return ids;
    }
    QString currentId() {
        auto* table = control<QTableView>("candidates");
        return table->model()->index(table->currentIndex().row(), 0).data().toString();
    }
    qlonglong auditRows(const QString& action) {
        return value(QStringLiteral("SELECT count(*) FROM 操作记录 WHERE 操作 = ?"), {action}).toLongLong();
    }
};

TEST_F(ReviewWindowTest, AWholeReviewFromTheListToTheExamPhase) {
    open();
    auto* stateFilter = control<QComboBox>("stateFilter");
    auto* counts = control<QLabel>("counts");
    EXPECT_TRUE(counts->text().contains(QStringLiteral("待审核 3"))) << counts->text().toStdString();
    EXPECT_TRUE(counts->text().contains(QStringLiteral("共 5 人"))) << counts->text().toStdString();

    // The window opens on the first candidate awaiting review, past the one who has not submitted;
    // F3 goes to the next one, and from the last one back to the first.
    EXPECT_EQ(currentId(), QStringLiteral("150102199001010011"));
    QTest::keyClick(window.get(), Qt::Key_F3);
    EXPECT_EQ(currentId(), QStringLiteral("150102199001010022"));
    QTest::keyClick(window.get(), Qt::Key_F3);
    QTest::keyClick(window.get(), Qt::Key_F3);
    EXPECT_EQ(currentId(), QStringLiteral("150102199001010011"));

    // Filter to the candidates awaiting review: the first of them is shown, with his pages and photo.
    stateFilter->setCurrentIndex(stateFilter->findText(QStringLiteral("待审核")));
    EXPECT_EQ(listedIds(),
              (QStringList{QStringLiteral("150102199001010011"), QStringLiteral("150102199001010022"),
                           QStringLiteral("150102199001010033")}));
    EXPECT_EQ(currentId(), QStringLiteral("150102199001010011"));
    EXPECT_EQ(control<QLineEdit>("Text1(0)")->text(), QStringLiteral("张三"));
    EXPECT_TRUE(control<QLineEdit>("Text1(0)")->isReadOnly());
    EXPECT_EQ(control<QComboBox>("Combo1(0)")->currentText(), QStringLiteral("男"));
    EXPECT_EQ(control<QPlainTextEdit>("Text1(34)")->toPlainText(), QStringLiteral("2019年获优秀员工"));
    auto* photo = control<toolkit::PictureControl>("photo");
    ASSERT_TRUE(photo->HasPicture());
    EXPECT_EQ(photo->Picture().size(), QSize(240, 320));
    EXPECT_EQ(photo->Picture().pixelColor(120, 160).red() > 150, true);
    EXPECT_TRUE(control<QLabel>("decision")->text().contains(QStringLiteral("待审核")));
    // The captions are the form's own.
    auto* pages = control<QTabWidget>("pages");
    EXPECT_EQ(pages->count(), 5);
    QStringList captions;
    for (QLabel* label : pages->findChildren<QLabel*>())
        captions << label->text();
    for (const char* caption : {"姓名：", "专业技术资格及取得时间：", "是否为退役大学生士兵：", "奖惩情况："})
        EXPECT_TRUE(captions.contains(QString::fromUtf8(caption))) << caption;

    // Pass the first: the list moves on to the next one awaiting review.
    QTest::mouseClick(control<QPushButton>("pass"), Qt::LeftButton);
    EXPECT_EQ(column("审核", QStringLiteral("150102199001010011")), QVariant(1LL));
    EXPECT_EQ(column("通过", QStringLiteral("150102199001010011")), QVariant(1LL));
    EXPECT_EQ(listedIds().size(), 2);
    EXPECT_EQ(currentId(), QStringLiteral("150102199001010022"));
    EXPECT_EQ(control<QLineEdit>("Text1(0)")->text(), QStringLiteral("李四"));
    EXPECT_TRUE(counts->text().contains(QStringLiteral("待审核 2"))) << counts->text().toStdString();

    // Fail the next one without the mouse: no reason is refused, then a common reason and F9.
    QTest::keyClick(window.get(), Qt::Key_F9);
    EXPECT_EQ(column("审核", QStringLiteral("150102199001010022")), QVariant(0LL));
    EXPECT_TRUE(control<QLabel>("status")->text().contains(QStringLiteral("请选择或填写不通过的理由")));
    auto* reason = control<QComboBox>("reason");
    EXPECT_EQ(reason->count(), 2);
    reason->setCurrentIndex(reason->findText(QStringLiteral("照片不清晰")));
    QTest::keyClick(window.get(), Qt::Key_F9);
    EXPECT_EQ(column("审核", QStringLiteral("150102199001010022")), QVariant(1LL));
    EXPECT_EQ(column("通过", QStringLiteral("150102199001010022")), QVariant(0LL));
    EXPECT_EQ(column("理由", QStringLiteral("150102199001010022")), QStringLiteral("照片不清晰"));
    EXPECT_EQ(currentId(), QStringLiteral("150102199001010033"));

    // The audit trail of a decided candidate.
    ASSERT_EQ(auditRows(QStringLiteral("审核")), 2);
    stateFilter->setCurrentIndex(stateFilter->findText(QStringLiteral("未通过")));
    EXPECT_EQ(currentId(), QStringLiteral("150102199001010022"));
    auto* audit = control<QTableWidget>("audit");
    ASSERT_EQ(audit->rowCount(), 1);
    EXPECT_EQ(audit->item(0, 3)->text(), QStringLiteral("审核"));
    EXPECT_EQ(audit->item(0, 5)->text(), QStringLiteral("未通过：照片不清晰"));
    EXPECT_TRUE(control<QLabel>("decision")->text().contains(QStringLiteral("理由：照片不清晰")));
    EXPECT_TRUE(control<QLabel>("decision")->text().contains(QStringLiteral("上次审核：")));

    // Seat the passed ones automatically: 张三, and 赵六 who had passed before.
    seatAutomatically();
    EXPECT_EQ(value(QStringLiteral("SELECT 考场编号 || '/' || 座位号 FROM 考生 WHERE 身份证号码 = ?"),
                    {QStringLiteral("150102199001010011")}),
              QStringLiteral("1/1"));
    EXPECT_EQ(value(QStringLiteral("SELECT 考场编号 || '/' || 座位号 FROM 考生 WHERE 身份证号码 = ?"),
                    {QStringLiteral("150102199001010044")}),
              QStringLiteral("1/2"));
    EXPECT_EQ(auditRows(QStringLiteral("安排座位")), 2);
    EXPECT_TRUE(control<QLabel>("status")->text().contains(QStringLiteral("安排了 2 名考生")));
    auto* roomList = control<QTableWidget>("roomList");
    ASSERT_EQ(roomList->rowCount(), 3);
    EXPECT_EQ(roomList->item(0, 4)->text(), QStringLiteral("2"));

    // Move 张三 to a free seat of room 2; a taken seat is refused and changes nothing.
    stateFilter->setCurrentIndex(stateFilter->findText(QStringLiteral("已安排")));
    ASSERT_EQ(currentId(), QStringLiteral("150102199001010011"));
    auto* moveRoom = control<QComboBox>("moveRoom");
    auto* moveSeat = control<QSpinBox>("moveSeat");
    moveRoom->setCurrentIndex(moveRoom->findData(1));
    moveSeat->setValue(2);
    QTest::mouseClick(control<QPushButton>("moveCandidate"), Qt::LeftButton);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("已安排给考生 150102199001010044")))
        << boxes.last().text.toStdString();
    boxes.clear();
    moveRoom->setCurrentIndex(moveRoom->findData(2));
    moveSeat->setValue(7);
    QTest::mouseClick(control<QPushButton>("moveCandidate"), Qt::LeftButton);
    EXPECT_EQ(value(QStringLiteral("SELECT 考场编号 || '/' || 座位号 FROM 考生 WHERE 身份证号码 = ?"),
                    {QStringLiteral("150102199001010011")}),
              QStringLiteral("2/7"));
    EXPECT_EQ(auditRows(QStringLiteral("安排座位")), 3);
    EXPECT_TRUE(control<QLabel>("decision")->text().contains(QStringLiteral("座位：7")));

    // Export the list as it is filtered: the seated ones, in the CSV form of the command line.
    clienttest::ScriptedFileDialog dialogs;
    const QString exported = fixture.home().file(QStringLiteral("已安排.csv"));
    dialogs.choose(exported);
    QTest::mouseClick(control<QPushButton>("export"), Qt::LeftButton);
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_TRUE(dialogs.requests().first().save);
    QFile file(exported);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QList<QStringList> records = office::csv::parse(QString::fromUtf8(bytes.mid(3)));
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records[0], office::CandidateExport::csvHeader());
    const qsizetype idColumn = records[0].indexOf(QStringLiteral("身份证号码"));
    const qsizetype stateColumn = records[0].indexOf(QStringLiteral("状态"));
    const qsizetype seatColumn = records[0].indexOf(QStringLiteral("座位号"));
    EXPECT_EQ(records[1][idColumn], QStringLiteral("150102199001010011"));
    EXPECT_EQ(records[1][stateColumn], QStringLiteral("已安排"));
    EXPECT_EQ(records[1][seatColumn], QStringLiteral("7"));
    EXPECT_EQ(records[2][idColumn], QStringLiteral("150102199001010044"));
    EXPECT_TRUE(control<QLabel>("status")->text().contains(QStringLiteral("已导出 2 名考生")));

    // The exam's date and phase, after a confirmation that says what the phase opens and closes;
    // "否" stores nothing, and what was typed stays for the next 保存.
    const auto parameter = [&](const char* name) {
        return value(QStringLiteral("SELECT 值 FROM 参数 WHERE 名称 = ?"), {QString::fromUtf8(name)});
    };
    auto* phase = control<QComboBox>("phase");
    auto* examDate = control<QLineEdit>("examDate");
    EXPECT_EQ(phase->currentText(), QStringLiteral("报名"));
    EXPECT_EQ(examDate->text(), QStringLiteral("2027年3月20日"));
    examDate->setText(QStringLiteral("2027年4月10日"));
    phase->setCurrentIndex(phase->findText(QStringLiteral("打印准考证")));
    boxes.queueAnswer(MsgAnswer::No);
    QTest::mouseClick(control<QPushButton>("saveExam"), Qt::LeftButton);
    EXPECT_EQ(parameter("考试状态"), QStringLiteral("报名"));
    EXPECT_EQ(parameter("考试日期"), QStringLiteral("2027年3月20日"));
    EXPECT_EQ(examDate->text(), QStringLiteral("2027年4月10日"));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("审核通过的考生可以打印准考证")));
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("不能再提交或修改报名表")));
    EXPECT_EQ(boxes.last().buttons, toolkit::MsgButtons::YesNo);
    boxes.queueAnswer(MsgAnswer::Yes);
    QTest::mouseClick(control<QPushButton>("saveExam"), Qt::LeftButton);
    EXPECT_EQ(parameter("考试状态"), QStringLiteral("打印准考证"));
    EXPECT_EQ(parameter("考试日期"), QStringLiteral("2027年4月10日"));
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_EQ(control<QLabel>("phaseEffect")->text(), QStringLiteral("考试状态未改变。"));

    // Each change of the review wrote its audit row, in the order made; the refused move wrote none.
    EXPECT_EQ(auditTrail(), (QStringList{
                                QStringLiteral("审核 150102199001010011 待审核→通过"),
                                QStringLiteral("审核 150102199001010022 待审核→未通过：照片不清晰"),
                                QStringLiteral("安排座位 150102199001010011 →考场1 座位1"),
                                QStringLiteral("安排座位 150102199001010044 →考场1 座位2"),
                                QStringLiteral("安排座位 150102199001010011 考场1 座位1→考场2 座位7"),
                                QStringLiteral("设置参数  考试日期=2027年3月20日→考试日期=2027年4月10日"),
                                QStringLiteral("设置参数  考试状态=报名→考试状态=打印准考证"),
                            }));
}

TEST_F(ReviewWindowTest, SearchPostAndSortAreTheDatabasesAndCommonReasonsAreKept) {
    open();
    auto* search = control<QLineEdit>("search");
    clienttest::typeText(search, QStringLiteral("李"));
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(listedIds(), QStringList{QStringLiteral("150102199001010022")});
    search->clear();
    EXPECT_EQ(listedIds().size(), 5);
    // Another office's new candidate appears when the list is read again.
    addSubmitted(QStringLiteral("150102199001010055"), QStringLiteral("钱七"));
    EXPECT_EQ(listedIds().size(), 5);
    QTest::mouseClick(control<QPushButton>("refresh"), Qt::LeftButton);
    EXPECT_EQ(listedIds().size(), 6);
    // F5 too, and the rooms' seats taken are read again with the list.
    ASSERT_TRUE(fixture.execute(QStringLiteral("DELETE FROM 考生 WHERE 身份证号码 = '150102199001010055'")));
    ASSERT_TRUE(fixture.execute(
        QStringLiteral("UPDATE 考生 SET 考场编号 = 1, 座位号 = 5 WHERE 身份证号码 = '150102199001010044'")));
    auto* roomList = control<QTableWidget>("roomList");
    EXPECT_EQ(roomList->item(0, 4)->text(), QStringLiteral("0"));
    QTest::keyClick(window.get(), Qt::Key_F5);
    EXPECT_EQ(listedIds().size(), 5);
    EXPECT_EQ(roomList->item(0, 4)->text(), QStringLiteral("1"));

    auto* post = control<QComboBox>("postFilter");
    post->setCurrentIndex(post->findText(QStringLiteral("信息技术")));
    EXPECT_EQ(listedIds().size(), 3);
    auto* table = control<QTableView>("candidates");
    table->sortByColumn(1, Qt::DescendingOrder); // by name, downwards
    EXPECT_EQ(listedIds(),
              (QStringList{QStringLiteral("150102199001010044"), QStringLiteral("150102199001010033"),
                           QStringLiteral("150102199001010011")})); // 赵 王 张 in code order

    // A candidate who has not submitted cannot be decided.
    post->setCurrentIndex(0);
    auto* stateFilter = control<QComboBox>("stateFilter");
    stateFilter->setCurrentIndex(stateFilter->findText(QStringLiteral("未提交")));
    EXPECT_EQ(currentId(), QStringLiteral("150102199001010000"));
    EXPECT_FALSE(control<QPushButton>("pass")->isEnabled());

    // A typed reason kept as a common one, and one removed.
    auto* reason = control<QComboBox>("reason");
    reason->setEditText(QStringLiteral("工作年限不足"));
    QTest::mouseClick(control<QPushButton>("saveReason"), Qt::LeftButton);
    EXPECT_EQ(reason->count(), 3);
    reason->setEditText(QStringLiteral("照片不清晰"));
    QTest::mouseClick(control<QPushButton>("removeReason"), Qt::LeftButton);
    EXPECT_EQ(value(QStringLiteral(
                  "SELECT group_concat(值, ',') FROM 词典 WHERE 字段 = '不通过理由' ORDER BY 编号")),
              QStringLiteral("学历不符合岗位要求,工作年限不足"));
    EXPECT_EQ(boxes.count(), 0);
}

// A decision moves straight on to the next candidate awaiting review: the decided one is not read and
// shown again on the way. Only when no other awaits review is he shown again, as decided.
TEST_F(ReviewWindowTest, OpeningTheWindowCountsTheListOnce) {
    // The list's length is the sum of its counts per state; the view sorts by its first column as it
    // is set up, which must not read the list before the window does.
    int counted = 0;
    database->connection().setStatementObserver([&](const QString& statement) {
        if (statement.startsWith(QStringLiteral("select sum(t.状态码")))
            ++counted;
    });
    open();
    database->connection().setStatementObserver({});
    EXPECT_EQ(counted, 1);
    // ... in the order of the view's first column.
    const QStringList ids = listedIds();
    EXPECT_EQ(ids.size(), 5);
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end())) << ids.join(u' ').toStdString();
}

TEST_F(ReviewWindowTest, ADecisionShowsTheNextCandidateOnlyAndTheLastOneDecided) {
    open();
    QSignalSpy shown(control<reviewer::CandidateListPanel>("candidateList"),
                     &reviewer::CandidateListPanel::currentChanged);
    ASSERT_EQ(currentId(), QStringLiteral("150102199001010011"));
    for (const char* next : {"150102199001010022", "150102199001010033"}) {
        shown.clear();
        QTest::keyClick(window.get(), Qt::Key_F8);
        ASSERT_EQ(shown.count(), 1);
        EXPECT_EQ(shown.first().first().toString(), QString::fromLatin1(next));
        EXPECT_EQ(currentId(), QString::fromLatin1(next));
        EXPECT_TRUE(control<QLabel>("decision")->text().contains(QStringLiteral("待审核")));
    }
    shown.clear();
    QTest::keyClick(window.get(), Qt::Key_F8);
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(shown.first().first().toString(), QStringLiteral("150102199001010033"));
    EXPECT_EQ(currentId(), QStringLiteral("150102199001010033"));
    EXPECT_TRUE(control<QLabel>("decision")->text().startsWith(QStringLiteral("状态：通过")))
        << control<QLabel>("decision")->text().toStdString();
    EXPECT_TRUE(control<QLabel>("decision")->text().contains(QStringLiteral("上次审核：")));
    ASSERT_EQ(control<QTableWidget>("audit")->rowCount(), 1);
    EXPECT_TRUE(control<QLabel>("status")->text().contains(QStringLiteral("没有待审核的考生了")));
    EXPECT_EQ(boxes.count(), 0);
}

// A click on a heading orders the list anew and keeps the candidate the reviewer was looking at:
// still current, the one selected, scrolled into view and shown as he was, without being read again;
// the decision keys act on him. Only when the list no longer holds him is the first row shown.
TEST_F(ReviewWindowTest, ASortKeepsTheCandidateShownCurrentAndInView) {
    ASSERT_TRUE(fixture.execute(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                       "INSERT INTO 考生 (身份证号码, 姓名, 应聘岗位) SELECT printf('2301%014d', i), '考生' "
                       "|| i, '综合管理' FROM n")));
    open();
    auto* table = control<QTableView>("candidates");
    auto* panel = control<reviewer::CandidateListPanel>("candidateList");
    const auto clickHeading = [&](int column) {
        QHeaderView* header = table->horizontalHeader();
        const QPoint centre(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                            header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    };
    QSignalSpy shown(panel, &reviewer::CandidateListPanel::currentChanged);
    const QString zhang = QStringLiteral("150102199001010011");
    ASSERT_EQ(currentId(), zhang);
    ASSERT_EQ(table->currentIndex().row(), 1);

    clickHeading(0); // 身份证号码 downwards: 张三 goes from the top to the end
    EXPECT_EQ(table->model()->index(0, 0).data().toString(), QStringLiteral("230100000000000200"));
    EXPECT_EQ(currentId(), zhang);
    EXPECT_EQ(table->currentIndex().row(), 203);
    EXPECT_EQ(panel->selectedIds(), QStringList{zhang});
    EXPECT_TRUE(table->viewport()->rect().intersects(table->visualRect(table->currentIndex())));
    EXPECT_EQ(shown.count(), 0);
    EXPECT_EQ(control<QLineEdit>("Text1(0)")->text(), QStringLiteral("张三"));
    EXPECT_TRUE(control<QLabel>("decision")->text().contains(QStringLiteral("待审核")));

    clickHeading(1); // 姓名
    EXPECT_EQ(currentId(), zhang);
    EXPECT_EQ(panel->selectedIds(), QStringList{zhang});
    EXPECT_EQ(shown.count(), 0);
    QTest::keyClick(window.get(), Qt::Key_F8);
    EXPECT_EQ(column("通过", zhang), QVariant(1LL));
    EXPECT_TRUE(control<QLabel>("status")->text().contains(QStringLiteral("已审核通过：张三 ")))
        << control<QLabel>("status")->text().toStdString();

    // Another office removed the candidate shown: after a sort the first row is current and shown.
    const QString shownNow = currentId();
    ASSERT_TRUE(fixture.execute(QStringLiteral("DELETE FROM 考生 WHERE 身份证号码 = ?"), {shownNow}));
    shown.clear();
    clickHeading(0); // 身份证号码 upwards
    EXPECT_EQ(currentId(), QStringLiteral("150102199001010000"));
    EXPECT_EQ(table->currentIndex().row(), 0);
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(shown.first().first().toString(), QStringLiteral("150102199001010000"));
    EXPECT_EQ(boxes.count(), 0);
}

// A change of filter or search reads and shows once whoever is current after it: the candidate shown
// when the list still holds him, else its first row, else nobody.
TEST_F(ReviewWindowTest, AFilterOrSearchShowsWhoeverEndsCurrentOnce) {
    open();
    QSignalSpy shown(control<reviewer::CandidateListPanel>("candidateList"),
                     &reviewer::CandidateListPanel::currentChanged);
    auto* stateFilter = control<QComboBox>("stateFilter");
    auto* post = control<QComboBox>("postFilter");
    auto* search = control<QLineEdit>("search");
    constexpr int PastTheSearchDelay = 400; // typing waits 250 ms before the list is read again
    const auto searchFor = [&](const QString& text) {
        search->setFocus();
        search->selectAll();
        clienttest::typeText(search, text);
        QTest::keyClick(search, Qt::Key_Return);
        QTest::qWait(PastTheSearchDelay);
    };
    const struct {
        const char* change;
        std::function<void()> make;
        const char* current;
        const char* name;
    } changes[] = {
        {"待审核 only",
         [&] { stateFilter->setCurrentIndex(stateFilter->findText(QStringLiteral("待审核"))); },
         "150102199001010011", "张三"},
        {"财务会计 only", [&] { post->setCurrentIndex(post->findText(QStringLiteral("财务会计"))); },
         "150102199001010022", "李四"},
        {"every post", [&] { post->setCurrentIndex(0); }, "150102199001010022", "李四"},
        {"search 李", [&] { searchFor(QStringLiteral("李")); }, "150102199001010022", "李四"},
        {"search emptied with a key",
         [&] {
             QTest::keyClick(search, Qt::Key_Backspace);
             QTest::qWait(PastTheSearchDelay);
         },
         "150102199001010022", "李四"},
        {"search nobody", [&] { searchFor(QStringLiteral("无此人")); }, "", ""},
        {"search cleared with its button",
         [&] {
             QTest::mouseClick(search->findChild<QToolButton*>(), Qt::LeftButton);
             QTest::qWait(PastTheSearchDelay);
         },
         "150102199001010011", "张三"},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.change);
        shown.clear();
        change.make();
        EXPECT_EQ(shown.count(), 1);
        if (!shown.isEmpty()) {
            EXPECT_EQ(shown.last().first().toString(), QString::fromLatin1(change.current));
        }
        EXPECT_EQ(currentId(), QString::fromLatin1(change.current));
        EXPECT_EQ(control<QLineEdit>("Text1(0)")->text(), QString::fromUtf8(change.name));
    }
    EXPECT_EQ(boxes.count(), 0);
}

// Tickets of the selected candidates and of a room, to a PDF file chosen in the window and to the
// printer of the printer setting; read back from the PDF.
TEST_F(ReviewWindowTest, TicketsOfTheSelectedCandidatesAndOfARoom) {
    ASSERT_TRUE(fixture.execute(QStringLiteral("UPDATE 考生 SET 审核 = 1, 通过 = 1, 考场编号 = 1, 座位号 = 3 "
                                               "WHERE 身份证号码 = '150102199001010011'")));
    ASSERT_TRUE(fixture.execute(
        QStringLiteral("UPDATE 考生 SET 考场编号 = 2, 座位号 = 1 WHERE 身份证号码 = '150102199001010044'")));
    open();
    auto* stateFilter = control<QComboBox>("stateFilter");
    stateFilter->setCurrentIndex(stateFilter->findText(QStringLiteral("已安排")));
    auto* table = control<QTableView>("candidates");
    ASSERT_EQ(table->model()->rowCount(), 2);
    table->selectAll();

    clienttest::ScriptedFileDialog dialogs;
    const QString both = fixture.home().file(QStringLiteral("两张.pdf"));
    dialogs.choose(both);
    QTest::mouseClick(control<QPushButton>("ticketsPdf"), Qt::LeftButton);
    ASSERT_EQ(boxes.count(), 0) << boxes.last().text.toStdString();
    const QString text = testsupport::PrintedPdf(both).text();
    EXPECT_EQ(text.count(u'\f'), 2) << text.toStdString(); // one page each
    EXPECT_TRUE(text.contains(QStringLiteral("张三")) && text.contains(QStringLiteral("赵六")));
    EXPECT_TRUE(text.contains(QStringLiteral("0103")) && text.contains(QStringLiteral("0201")));
    EXPECT_TRUE(control<QLabel>("status")->text().contains(QStringLiteral("已把 2 张准考证保存到")));
    EXPECT_EQ(column("打印", QStringLiteral("150102199001010011")),
              QVariant(0LL)); // the candidate's own record

    // One selected, to the printer of the setting.
    const QString printed = fixture.home().file(QStringLiteral("打印机.pdf"));
    const testsupport::ScopedEnvironment printer("QINGLAN_PRINTER", QStringLiteral("pdf:") + printed);
    table->selectRow(1);
    QTest::mouseClick(control<QPushButton>("printTickets"), Qt::LeftButton);
    const QString one = testsupport::PrintedPdf(printed).text();
    EXPECT_EQ(one.count(u'\f'), 1);
    EXPECT_TRUE(one.contains(QStringLiteral("赵六")) && !one.contains(QStringLiteral("张三")));

    // A room's tickets; a room without seated candidates is refused with the office's reason.
    auto* roomList = control<QTableWidget>("roomList");
    roomList->selectRow(0);
    const QString room = fixture.home().file(QStringLiteral("考场1.pdf"));
    dialogs.choose(room);
    QTest::mouseClick(control<QPushButton>("roomPdf"), Qt::LeftButton);
    EXPECT_EQ(dialogs.requests().last().suggested, QStringLiteral("准考证-考场1.pdf"));
    const QString roomText = testsupport::PrintedPdf(room).text();
    EXPECT_EQ(roomText.count(u'\f'), 1);
    EXPECT_TRUE(roomText.contains(QStringLiteral("张三")));
    roomList->selectRow(2);
    dialogs.choose(fixture.home().file(QStringLiteral("考场3.pdf")));
    QTest::mouseClick(control<QPushButton>("roomPdf"), Qt::LeftButton);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("没有已安排座位、通过审核的考生")))
        << boxes.last().text.toStdString();
    EXPECT_FALSE(QFile::exists(fixture.home().file(QStringLiteral("考场3.pdf"))));
}

// A list of 20,000 candidates is a view over the query: scrolling to its end reads a few pages, never
// the whole list.
TEST_F(ReviewWindowTest, ALongListIsReadOnlyWhereItIsShown) {
    ASSERT_TRUE(fixture.execute(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                       "INSERT INTO 考生 (身份证号码, 姓名, 应聘岗位) SELECT printf('2301%014d', i), '考生' "
                       "|| i, '综合管理' FROM n")));
    open();
    auto* table = control<QTableView>("candidates");
    auto& model = *qobject_cast<reviewer::CandidateListModel*>(table->model());
    EXPECT_EQ(table->model()->rowCount(), 20005);
    EXPECT_LE(model.cachedPages(), 2);
    table->scrollToBottom();
    QCoreApplication::processEvents();
    EXPECT_EQ(table->model()->index(20004, 0).data().toString(), QStringLiteral("230100000000020000"));
    EXPECT_LE(model.cachedPages(), reviewer::CandidateListModel::CachedPages);
    for (int row = 0; row < 20005; row += 997)
        EXPECT_FALSE(table->model()->index(row, 0).data().toString().isEmpty()) << row;
    EXPECT_LE(model.cachedPages(), reviewer::CandidateListModel::CachedPages);
}

} // namespace
