// The door's tab of the reviewer's window on a real SQLite file, with the department's key pair: a
// scanned ticket (typed into the input as a keyboard scanner types it, ended with Enter) answered
// large with the candidate's photo from the database, each admission recorded once in 签到 and counted
// per room, and a room's sign-in sheet printed into a PDF file and read back with poppler's tools.
#include "office/Review.h"
#include "office/Seating.h"
#include "registration/TicketCode.h"
#include "tests/app/ClientTestSupport.h"
#include "tests/app/PrintedPdf.h"
#include "tests/common/DepartmentKeys.h"
#include "tests/reviewer/ReviewerTestSupport.h"
#include "toolkit/PictureControl.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSysInfo>
#include <QTabWidget>
#include <QTableWidget>

namespace {

class Door : public reviewertest::ReviewerTest {
protected:
    void SetUp() override {
        ReviewerTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(keys.generate());
    }

    // A candidate who submitted, passed and was seated in room 2, each decision signed.
    void seated(const QString& number, const QString& name, int seat, const QByteArray& photo = {}) {
        const Columns more{qMakePair(QStringLiteral("照片"), photo.isEmpty() ? QVariant() : QVariant(photo))};
        ASSERT_NO_FATAL_FAILURE(addSubmitted(number, name, QStringLiteral("信息技术"), more));
        const auto signer = [&] {
            return office::DecisionSigner(*office::SigningKey::read(keys.secretFile()));
        };
        const auto passed = office::Review(*database, signer()).pass(number, std::nullopt);
        ASSERT_TRUE(passed) << passed.message().toStdString();
        const auto placed = office::Seating(*database, signer()).assign(number, 2, seat);
        ASSERT_TRUE(placed) << placed.message().toStdString();
    }
    QString codeOf(const QString& number) {
        const auto row = office::DecisionSigner::rowNow(database->connection(), number);
        return registration::TicketCode{row->payload.canonical(),
                                        *registration::DecisionSignature::fromStored(row->storedSignature)}
            .text();
    }

    void openDoor() {
        open();
        control<QTabWidget>("panels")->setCurrentWidget(control<QWidget>("door"));
    }
    // Types `line` into the door's input as a keyboard scanner does, and Enter; the input has the focus.
    void scan(const QString& line) {
        auto* input = control<QLineEdit>("doorInput");
        ASSERT_EQ(QApplication::focusWidget(), input); // the scanner types where the focus is
        QTest::keyClicks(input, line);
        QTest::keyClick(input, Qt::Key_Return);
    }
    QString text(const char* name) { return control<QLabel>(name)->text(); }
    // The arrivals as stored, one "身份证号码 计算机 登录名" per row.
    QStringList arrivals() {
        return value(QStringLiteral(
                         "SELECT group_concat(身份证号码 || ' ' || 计算机 || ' ' || 登录名, char(10)) "
                         "FROM 签到"))
            .toString()
            .split(u'\n', Qt::SkipEmptyParts);
    }
    // The counts' row of room `room` (its 编号): 应到 and 已到.
    QString countOf(int room) {
        auto* counts = control<QTableWidget>("arrivalCounts");
        for (int row = 0; row < counts->rowCount(); ++row)
            if (counts->item(row, 0)->text() == QString::number(room))
                return counts->item(row, 3)->text() + u'/' + counts->item(row, 4)->text();
        return QString();
    }

    testsupport::DepartmentKeys keys;
    const QString id = QStringLiteral("150102199003071234");
};

TEST_F(Door, AValidTicketIsAdmittedOnceAForgedOneNeverAndARepeatSaysWhenHeCame) {
    ASSERT_NO_FATAL_FAILURE(seated(id, QStringLiteral("李青岚"), 15, pictureBytes(QSize(300, 400), Qt::red)));
    ASSERT_NO_FATAL_FAILURE(seated(QStringLiteral("150102199003070011"), QStringLiteral("王五"), 16));
    const QString valid = codeOf(id);
    QString forged = valid;
    forged[forged.size() / 2] = forged[forged.size() / 2] == u'x' ? u'y' : u'x';
    openDoor();
    auto* photo = control<toolkit::PictureControl>("doorPhoto");
    EXPECT_EQ(countOf(2), QStringLiteral("2/0"));

    scan(valid);
    EXPECT_EQ(text("doorVerdict"), QStringLiteral("有效"));
    EXPECT_EQ(text("doorReason"), QString());
    EXPECT_EQ(text("doorCandidate"),
              QStringLiteral("姓名：李青岚\n身份证号码：%1\n考场：2　座位：15\n数据库：一致").arg(id));
    ASSERT_TRUE(photo->HasPicture());
    EXPECT_EQ(photo->Picture().size(), QSize(300, 400));
    EXPECT_GT(qRed(photo->Picture().pixel(150, 200)), 200);
    const QString came = value(QStringLiteral("SELECT 时间 FROM 签到 WHERE 身份证号码 = ?"), {id}).toString();
    EXPECT_EQ(text("doorArrival"), QStringLiteral("已签到：") + came);
    EXPECT_EQ(arrivals(), QStringList{QStringLiteral("%1 %2 demo").arg(id, QSysInfo::machineHostName())});
    EXPECT_EQ(countOf(2), QStringLiteral("2/1"));
    EXPECT_TRUE(control<QLineEdit>("doorInput")->text().isEmpty()); // ready for the next scan

    scan(forged);
    EXPECT_EQ(text("doorVerdict"), QStringLiteral("无效"));
    EXPECT_EQ(text("doorReason"), QStringLiteral("签名不符"));
    EXPECT_EQ(text("doorCandidate"), QString()); // nothing of it is the department's
    EXPECT_FALSE(photo->HasPicture());
    EXPECT_EQ(text("doorArrival"), QString());

    scan(valid);
    EXPECT_EQ(text("doorVerdict"), QStringLiteral("有效"));
    EXPECT_EQ(text("doorArrival"),
              QStringLiteral("注意：该考生已于 %1 签到（%2）").arg(came, QSysInfo::machineHostName()));
    EXPECT_TRUE(photo->HasPicture());
    EXPECT_EQ(arrivals().size(), 1);
    EXPECT_EQ(countOf(2), QStringLiteral("2/1"));

    // A typed identity number stands for his own ticket; one without a pass is refused.
    scan(QStringLiteral("150102199003070011"));
    EXPECT_EQ(text("doorVerdict"), QStringLiteral("有效"));
    EXPECT_FALSE(photo->HasPicture()); // he has none
    EXPECT_EQ(photo->toolTip(), QStringLiteral("无照片"));
    EXPECT_EQ(countOf(2), QStringLiteral("2/2"));
    ASSERT_NO_FATAL_FAILURE(addSubmitted(QStringLiteral("150102199003070022"), QStringLiteral("赵六")));
    scan(QStringLiteral("150102199003070022"));
    EXPECT_EQ(text("doorVerdict"), QStringLiteral("无效"));
    EXPECT_EQ(text("doorReason"), QStringLiteral("没有准考证：待审核"));
    EXPECT_EQ(arrivals().size(), 2);
    EXPECT_EQ(control<QLabel>("arrivalTotal")->text(), QStringLiteral("共安排座位 2 人，已到 2 人"));
    EXPECT_EQ(boxes.count(), 0);
}

// The sign-in sheet of room 2: one row per seated candidate in seat order, 12 to a page, with his
// photo small, the time the door admitted him, and a box to sign in.
TEST_F(Door, TheSignInSheetListsTheRoomInSeatOrderWithPhotosAndArrivals) {
    for (int seat = 13; seat >= 1; --seat) {
        const QByteArray photo = seat == 1    ? pictureBytes(QSize(300, 400), Qt::blue)
                                 : seat == 13 ? pictureBytes(QSize(400, 300), Qt::green)
                                              : QByteArray();
        ASSERT_NO_FATAL_FAILURE(seated(QStringLiteral("1501021990030700%1").arg(seat, 2, 10, QChar(u'0')),
                                       QStringLiteral("考生%1号").arg(seat), seat, photo));
    }
    ASSERT_NO_FATAL_FAILURE(addSubmitted(QStringLiteral("150102199003079999"), QStringLiteral("未过审")));
    ASSERT_TRUE(fixture.execute(QStringLiteral("UPDATE 考生 SET 审核 = 1, 通过 = 0, 考场编号 = 2, 座位号 = "
                                               "20 WHERE 身份证号码 = '150102199003079999'")));
    openDoor();
    scan(QStringLiteral("150102199003070013"));
    ASSERT_EQ(text("doorVerdict"), QStringLiteral("有效"));
    const QString came =
        value(QStringLiteral("SELECT 时间 FROM 签到 WHERE 身份证号码 = '150102199003070013'")).toString();

    clienttest::ScriptedFileDialog dialogs;
    const QString pdf = fixture.home().file(QStringLiteral("签到表.pdf"));
    dialogs.choose(pdf);
    auto* counts = control<QTableWidget>("arrivalCounts");
    counts->selectRow(int(counts->findItems(QStringLiteral("2"), Qt::MatchExactly).first()->row()));
    QTest::mouseClick(control<QPushButton>("signInSheetPdf"), Qt::LeftButton);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(dialogs.requests().last().suggested, QStringLiteral("签到表-考场2.pdf"));
    EXPECT_TRUE(text("status").startsWith(QStringLiteral("已把考场 2 的签到表（13 名考生）保存到")))
        << text("status").toStdString();

    const testsupport::PrintedPdf printed(pdf);
    const QStringList pages = printed.text().split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 2) << printed.text().toStdString();
    for (int p = 0; p < 2; ++p) {
        for (const char* caption :
             {"第 02 考场签到表", "座位", "姓名", "身份证号码", "照片", "签到时间", "考生签名"})
            EXPECT_TRUE(pages[p].contains(QString::fromUtf8(caption))) << p << caption;
        EXPECT_TRUE(pages[p].contains(QStringLiteral("应到 13 人"))) << p;
        EXPECT_TRUE(pages[p].contains(QStringLiteral("第 %1 页，共 2 页").arg(p + 1))) << p;
        EXPECT_FALSE(pages[p].contains(QStringLiteral("未过审"))) << p;
    }
    qsizetype at = 0;
    for (int seat = 1; seat <= 12; ++seat) {
        const qsizetype next = pages[0].indexOf(QStringLiteral("考生%1号").arg(seat), at);
        ASSERT_GT(next, at) << "seat " << seat << " out of order:\n" << pages[0].toStdString();
        EXPECT_TRUE(pages[0].contains(QStringLiteral("1501021990030700%1").arg(seat, 2, 10, QChar(u'0'))));
        at = next;
    }
    EXPECT_TRUE(pages[1].contains(QStringLiteral("考生13号")) &&
                !pages[1].contains(QStringLiteral("考生12号")));
    EXPECT_TRUE(pages[1].simplified().contains(came.simplified())) << pages[1].toStdString();
    EXPECT_FALSE(pages[0].contains(came.left(10)));

    // The two stored photos, each scaled into the row's 3:4 box (45 × 60 pixels of 1/96 inch) at 300 dots
    // per inch rather than carried whole, keeping its proportions.
    QList<QSize> images = printed.imageSizes();
    ASSERT_EQ(images.size(), 2);
    std::sort(images.begin(), images.end(), [](QSize a, QSize b) { return a.height() > b.height(); });
    EXPECT_EQ(images[0], QSize(141, 188));
    EXPECT_LE(images[1].width(), 141);
    EXPECT_LE(std::abs(images[1].width() * 3 - images[1].height() * 4), 4)
        << images[1].width() << "×" << images[1].height();

    // A room where nobody gets a ticket has no sheet: the office says so, and no file is written.
    counts->selectRow(int(counts->findItems(QStringLiteral("3"), Qt::MatchExactly).first()->row()));
    const QString empty = fixture.home().file(QStringLiteral("空考场.pdf"));
    dialogs.choose(empty);
    QTest::mouseClick(control<QPushButton>("signInSheetPdf"), Qt::LeftButton);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("考场 3 没有已安排座位、通过审核的考生，没有签到表。"));
    EXPECT_FALSE(QFile::exists(empty));
}

} // namespace
