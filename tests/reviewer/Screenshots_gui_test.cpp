// The reviewer's window as the department sees it: the list with an application, the rooms, the exam,
// the whole exam's audit rows and the door. With QINGLAN_SCREENSHOT_DIR set the pictures are saved there
// (docs/screenshots is made this way, under Xvfb).
#include "office/ExamParameters.h"
#include "office/Review.h"
#include "office/Seating.h"
#include "registration/TicketCode.h"
#include "tests/common/DepartmentKeys.h"
#include "tests/common/Screenshot.h"
#include "tests/reviewer/ReviewerTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

namespace {

class OfficeScreenshots : public reviewertest::ReviewerTest {
protected:
    QImage capture(const QString& name) { return testsupport::screenshot(window.get(), name); }

    // An identity photo: a face-like oval on a light blue ground.
    static QByteArray photo(QColor face) {
        QImage image(300, 400, QImage::Format_RGB32);
        image.fill(QColor(190, 215, 240));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(40, 60, 90));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRect(40, 250, 220, 200));
        painter.setBrush(face);
        painter.drawEllipse(QRect(95, 80, 110, 140));
        painter.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG");
        return bytes;
    }
};

TEST_F(OfficeScreenshots, OfTheListTheRoomsAndTheExam) {
    const struct {
        const char* id;
        const char* name;
        const char* post;
        const char* school;
        QColor face;
    } people[] = {
        {"150102199003150017", "张伟", "信息技术", "内蒙古大学", QColor(236, 200, 170)},
        {"150102199107220024", "李娜", "财务会计", "内蒙古财经大学", QColor(240, 205, 180)},
        {"150103198912010035", "王强", "综合管理", "内蒙古师范大学", QColor(225, 190, 160)},
        {"150104199205180046", "赵敏", "法律事务", "内蒙古大学", QColor(238, 204, 178)},
        {"150105199011110057", "孙浩", "信息技术", "内蒙古工业大学", QColor(230, 195, 165)},
    };
    for (const auto& p : people)
        addSubmitted(QString::fromUtf8(p.id), QString::fromUtf8(p.name), QString::fromUtf8(p.post),
                     {{QStringLiteral("性别"), QStringLiteral("男")},
                      {QStringLiteral("民族"), QStringLiteral("汉族")},
                      {QStringLiteral("试卷语言"), QStringLiteral("汉语")},
                      {QStringLiteral("出生日期"), QStringLiteral("1990-03-15")},
                      {QStringLiteral("手机号码"), QStringLiteral("13800000000")},
                      {QStringLiteral("毕业院校"), QString::fromUtf8(p.school)},
                      {QStringLiteral("照片"), photo(p.face)}});
    ASSERT_TRUE(fixture.execute(QStringLiteral("UPDATE 考生 SET 审核 = 1, 通过 = 1, 考场编号 = 1, 座位号 = 1 "
                                               "WHERE 身份证号码 = '150104199205180046'")));
    ASSERT_TRUE(fixture.execute(QStringLiteral(
        "UPDATE 考生 SET 审核 = 1, 通过 = 0, 理由 = '照片不清晰' WHERE 身份证号码 = '150105199011110057'")));
    ASSERT_TRUE(fixture.execute(QStringLiteral("INSERT INTO 词典 (字段, 值, 编号) VALUES ('不通过理由', "
                                               "'照片不清晰', 1), ('不通过理由', '学历不符合岗位要求', 2)")));

    open();
    window->resize(1500, 640);
    QList<QImage> shots;
    shots << capture(QStringLiteral("office-application"));
    auto* panels = control<QTabWidget>("panels");
    panels->setCurrentIndex(1);
    control<QTableWidget>("roomList")->selectRow(0); // its candidates beside the list
    shots << capture(QStringLiteral("office-rooms"));
    panels->setCurrentIndex(2);
    auto* phase = control<QComboBox>("phase");
    phase->setCurrentIndex(phase->findText(QStringLiteral("打印准考证"))); // shows what it would do
    shots << capture(QStringLiteral("office-exam"));
    for (int a = 0; a < shots.size(); ++a)
        for (int b = a + 1; b < shots.size(); ++b)
            EXPECT_NE(shots[a], shots[b]) << a << " " << b;
}

// Automatic seating's preview: how many of each paper language each room gets, and who stays unseated.
TEST_F(OfficeScreenshots, OfTheSeatingPreview) {
    ASSERT_TRUE(fixture.execute(QStringLiteral("UPDATE 考场 SET 座位数 = 4")));
    const char* const names[] = {"张伟", "李娜", "王强", "赵敏", "孙浩", "周杰", "吴芳",
                                 "郑磊", "冯雪", "陈刚", "褚红", "卫东", "蒋丽", "沈阳"};
    for (int n = 0; n < 14; ++n)
        addSubmitted(QStringLiteral("1501021990010%1").arg(n + 10, 5, 10, QChar(u'0')),
                     QString::fromUtf8(names[n]),
                     n % 3 ? QStringLiteral("信息技术") : QStringLiteral("财务会计"),
                     {{QStringLiteral("试卷语言"), n % 2 ? QStringLiteral("蒙古语") : QStringLiteral("汉语")},
                      {QStringLiteral("审核"), true},
                      {QStringLiteral("通过"), true}});
    open();
    window->resize(1500, 640);
    showRoomsTab();
    control<QCheckBox>("shuffleSeating")->setChecked(true);
    control<QSpinBox>("shuffleSeed")->setValue(20270320);
    QTest::mouseClick(control<QPushButton>("autoSeat"), Qt::LeftButton);
    EXPECT_EQ(control<QTableWidget>("previewUnseated")->rowCount(), 2);
    capture(QStringLiteral("office-seating-preview"));
}

// Two reviewers' day in the whole exam's audit rows, at the window's smallest size on a 1366 × 768
// screen: several candidates passed at once, a refused overwrite, the exam date signed again.
TEST_F(OfficeScreenshots, OfTheWholeExamsAuditAtTheSmallestSize) {
    testsupport::DepartmentKeys keys;
    ASSERT_NO_FATAL_FAILURE(keys.generate());
    const office::DecisionSigner signer(*office::SigningKey::read(keys.secretFile()));
    QList<office::ToDecide> awaiting;
    for (const char* id : {"150102199003150017", "150102199107220024", "150103198912010035"}) {
        addSubmitted(QString::fromUtf8(id), QStringLiteral("考生"), QStringLiteral("信息技术"),
                     {{QStringLiteral("照片"), photo(QColor(236, 200, 170))}});
        awaiting.append({QString::fromUtf8(id),
                         office::ShownApplication::inState(office::CandidateState::AwaitingReview)});
    }
    ASSERT_TRUE(office::Review(*database, signer).passAll(awaiting));
    ASSERT_TRUE(office::Seating(*database, signer).assignAll());
    ASSERT_TRUE(office::ExamParameters(*database, signer)
                    .set(QStringLiteral("考试日期"), QStringLiteral("2027年4月10日")));

    open();
    window->resize(window->minimumSizeHint());
    control<QTabWidget>("panels")->setCurrentWidget(control<QWidget>("auditPanel"));
    auto* scope = control<QComboBox>("auditScope");
    scope->setCurrentIndex(scope->findText(QStringLiteral("全部考生")));
    EXPECT_EQ(control<QTableWidget>("audit")->rowCount(), 10); // 3 passes, 3 seats, the date, 3 signed again
    EXPECT_FALSE(capture(QStringLiteral("office-audit")).isNull());
}

// The door after a valid ticket: the answer, the photo from the database and the rooms' counts.
TEST_F(OfficeScreenshots, OfTheDoor) {
    testsupport::DepartmentKeys keys;
    ASSERT_NO_FATAL_FAILURE(keys.generate());
    const QString id = QStringLiteral("150102199003150017");
    addSubmitted(id, QStringLiteral("张伟"), QStringLiteral("信息技术"),
                 {{QStringLiteral("照片"), photo(QColor(236, 200, 170))}});
    const auto signer = [&] { return office::DecisionSigner(*office::SigningKey::read(keys.secretFile())); };
    ASSERT_TRUE(office::Review(*database, signer()).pass(id, std::nullopt));
    ASSERT_TRUE(office::Seating(*database, signer()).assign(id, 1, 7));
    addSubmitted(QStringLiteral("150102199107220024"), QStringLiteral("李娜"));
    ASSERT_TRUE(office::Review(*database, signer()).pass(QStringLiteral("150102199107220024"), std::nullopt));
    ASSERT_TRUE(office::Seating(*database, signer()).assign(QStringLiteral("150102199107220024"), 1, 8));
    const auto row = office::DecisionSigner::rowNow(database->connection(), id);
    const QString code =
        registration::TicketCode{row->payload.canonical(),
                                 *registration::DecisionSignature::fromStored(row->storedSignature)}
            .text();

    open();
    window->resize(1500, 640);
    control<QTabWidget>("panels")->setCurrentWidget(control<QWidget>("door"));
    auto* input = control<QLineEdit>("doorInput");
    QTest::keyClicks(input, code);
    QTest::keyClick(input, Qt::Key_Return);
    ASSERT_EQ(control<QLabel>("doorVerdict")->text(), QStringLiteral("有效"));
    EXPECT_FALSE(capture(QStringLiteral("office-door")).isNull());
}

} // namespace
