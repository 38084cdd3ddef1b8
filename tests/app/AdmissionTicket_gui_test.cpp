/*
 * Clicks a print button and checks the admission ticket that comes out, along with everything the
 * click leaves behind: the job sent, the text and pictures in the PDF, the message box shown, the
 * button's state and the candidate's 打印 flag. The printer is redirected through the
 * QINGLAN_PRINTER variable to a PDF in the test's home directory, so a printed page can be read
 * back. The first fixture wires its own button straight to the ticket printing over a small
 * database; the second one goes through the real main window. A hook on the printer samples the
 * button while a job is being sent, because the state during printing is gone once the click
 * returns.
 */
#include "app/AdmissionTicket.h"
#include "db/DbOper.h"
#include "tests/app/MainWindowTestSupport.h"
#include "tests/app/PrintedPdf.h"
#include "tests/app/TicketPage.h"
#include "tests/common/MessageRecorder.h"
#include "tests/common/PictureBytes.h"
#include "tests/common/RegistrationFixture.h"
#include "ticket/Md5Pattern.h"
#include "ticket/TicketContent.h"
#include "ticket/TicketTemplate.h"
#include "toolkit/PictureBox.h"
#include "toolkit/PictureControl.h"
#include "toolkit/Printer.h"

#include <QFile>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using testsupport::PrintedPdf;
using testsupport::RegistrationFixture;
using testsupport::ScopedEnvironment;

const QString Candidate = QStringLiteral("150102199001011234");
const QString Neighbour = QStringLiteral("150102199202022345"); // same room, another seat
const QString ExamDate = QStringLiteral("2027年3月20日");
const QString ExamTime = QStringLiteral("上午9:00-11:30");

// Every job the printer seam sends, with the print button as it was at that moment.
class JobRecorder : public toolkit::PrintJobHook {
public:
    // Installs itself on construction and keeps the hook it displaces, which the destructor puts
    // back, so recorders must end in the reverse order of their creation.
    explicit JobRecorder(const QPushButton* button)
        : button_(button), previous_(toolkit::setPrintJobHook(this)) {}
    ~JobRecorder() override { toolkit::setPrintJobHook(previous_); }

    // The three lists grow together, so the same index in each describes one job. The button is
    // read here, inside the click, since its caption and enabled state are restored before the
    // click returns.
    void printed(const toolkit::PrintJobRecord& job) override {
        jobs.append(job);
        captions.append(button_->text());
        enabled.append(button_->isEnabled());
    }

    QList<toolkit::PrintJobRecord> jobs;
    QStringList captions;
    QList<bool> enabled;

private:
    // Not owned: the button has to exist for as long as jobs can arrive.
    const QPushButton* button_;
    toolkit::PrintJobHook* previous_;
};

// The registration database with room 7 (编号 4) and two candidates in it, and a window holding
// what the application window gives the ticket: its button, its photo and the template.
class AdmissionTicketTest : public ::testing::Test {
protected:
    AdmissionTicketTest() {
        // The key 4 and the room number 7 differ on purpose: a ticket that printed the key would
        // read 0403 instead of 0703.
        data.execute(QStringLiteral(
            "INSERT INTO 考场 (编号, 考场号, 地点) VALUES (4, 7, '青岚市第二中学 实验楼201')"));
        data.addCandidate(Candidate, {{QStringLiteral("姓名"), QStringLiteral("王小明")},
                                      {QStringLiteral("性别"), QStringLiteral("男")},
                                      {QStringLiteral("民族"), QStringLiteral("蒙古族")},
                                      {QStringLiteral("试卷语言"), QStringLiteral("蒙古语")},
                                      {QStringLiteral("应聘岗位"), QStringLiteral("综合管理")},
                                      {QStringLiteral("考场编号"), 4},
                                      {QStringLiteral("座位号"), 3}});
        data.addCandidate(Neighbour, {{QStringLiteral("姓名"), QStringLiteral("李青岚")},
                                      {QStringLiteral("考场编号"), 4},
                                      {QStringLiteral("座位号"), 12}});
        Command9->setObjectName(QStringLiteral("Command9"));
        Image1->setStretch(true);
        window.resize(599, 482);
        // The lambda reads SelectID and the picture at the moment of the click, so a test can
        // change either one after construction and before clicking.
        QObject::connect(Command9, &QPushButton::clicked, [this] {
            app::AdmissionTicket::print(ticket, db, SelectID, ExamDate, ExamTime, Image1->Picture(),
                                        Command9);
        });
        // A non-fatal check, because GoogleTest's ASSERT macros cannot be used in a constructor.
        EXPECT_TRUE(db.OpenDataBaseSqlServer(RegistrationFixture::dataSource(), QString(), QString(),
                                             QString(), false));
    }

    // 打印 as the program reads a flag: its text in lower case, "true" or "false".
    QString printed(const QString& id) {
        const ado::RecordsetPtr rs =
            db.QueryR(QStringLiteral("select 打印 from 考生 where 身份证号码 = '%1'").arg(id), false);
        // A failed query or a missing candidate gives a text that equals neither "true" nor
        // "false", so an expectation on the flag cannot pass by accident.
        if (!rs || rs->Eof())
            return QStringLiteral("(no row)");
        return rs->Fields(QStringLiteral("打印")).Value().toString().toLower();
    }
    QString pdfPath() { return data.home().file(QStringLiteral("ticket.pdf")); }

    // Members are initialised in the order they stand, and that order matters: pdfPath() needs
    // data before printer is set, the controls need window as their parent, and the recorder needs
    // Command9.
    RegistrationFixture data;
    testsupport::MessageRecorder boxes;
    ScopedEnvironment printer{"QINGLAN_PRINTER", QStringLiteral("pdf:") + pdfPath()};
    DbOper db;
    QWidget window;
    QPushButton* Command9 = new QPushButton(QStringLiteral("打印准考证"), &window);
    toolkit::PictureControl* Image1 = new toolkit::PictureControl(&window);
    ticket::TicketTemplate ticket{&window};
    JobRecorder jobs{Command9};
    QString SelectID = Candidate;
};

// Short parts are padded with a zero and longer ones are kept whole: room 7, seat 3 gives 0703,
// while room 102, seat 3 gives 10203. Text that is not a number, such as A1, passes unchanged, and
// two empty parts give an empty number rather than 0000.
TEST(AdmissionTicketNumber, RoomAndSeatHaveAtLeastTwoDigitsEach) {
    const struct {
        const char *room, *seat, *number;
    } cases[] = {{"7", "3", "0703"},    {"3", "12", "0312"}, {"12", "5", "1205"},
                 {"102", "3", "10203"}, {"A1", "3", "A103"}, {"", "", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(ticket::TicketContent::number(QString::fromUtf8(c.room), QString::fromUtf8(c.seat)),
                  QString::fromUtf8(c.number))
            << c.room << "/" << c.seat;
}

TEST_F(AdmissionTicketTest, PrintsTheCandidatesTicketAndRecordsIt) {
    Image1->setPicture(testsupport::photo(qRgb(255, 0, 0)));
    Command9->click();

    EXPECT_EQ(boxes.count(), 0) << (boxes.count() ? boxes.last().text.toStdString() : "");
    // Fatal, because the lines below index the first job.
    ASSERT_EQ(jobs.jobs.size(), 1);
    EXPECT_TRUE(jobs.jobs[0].ok) << jobs.jobs[0].error.toStdString();
    EXPECT_EQ(jobs.captions[0], QStringLiteral("正在打印..."));
    EXPECT_FALSE(jobs.enabled[0]);
    EXPECT_EQ(Command9->text(), QStringLiteral("打印准考证"));
    EXPECT_TRUE(Command9->isEnabled());

    const QString text = PrintedPdf(pdfPath()).text();
    for (const QString& value :
         {QStringLiteral("0703"), QStringLiteral("王小明"), Candidate, QStringLiteral("男"),
          QStringLiteral("蒙古族"), QStringLiteral("蒙古语"), QStringLiteral("综合管理"), ExamDate, ExamTime,
          QStringLiteral("青岚市第二中学 实验楼201"), QStringLiteral("7号考场"), QStringLiteral("3号座位")})
        EXPECT_TRUE(text.contains(value)) << value.toStdString();
    // The neighbour shares the room, so a lookup by room instead of by candidate would show up
    // here and in the neighbour's flag below.
    EXPECT_FALSE(text.contains(QStringLiteral("李青岚")));
    testsupport::expectPhotoAndPattern(pdfPath(), QStringLiteral("0703"));

    EXPECT_EQ(printed(Candidate), QStringLiteral("true"));
    EXPECT_EQ(printed(Neighbour), QStringLiteral("false"));
}

TEST_F(AdmissionTicketTest, WithoutARoomNothingIsPrintedOrWritten) {
    data.addCandidate(QStringLiteral("150102199303033456"),
                      {{QStringLiteral("姓名"), QStringLiteral("无考场")}});
    data.addCandidate(QStringLiteral("150102199404044567"),
                      {{QStringLiteral("姓名"), QStringLiteral("错考场")},
                       {QStringLiteral("考场编号"), 99},
                       {QStringLiteral("座位号"), 1}});
    // No room assigned; a room that does not exist; a number that only matches as SQL text.
    for (const QString& id : {QStringLiteral("150102199303033456"), QStringLiteral("150102199404044567"),
                              QStringLiteral("x' or '1'='1")}) {
        SCOPED_TRACE(id.toStdString());
        boxes.clear();
        // Pasted into a quoted comparison, the third id would turn the condition into one that is
        // true for every row and a ticket would be printed; expecting the no-room message shows
        // that it is compared as a plain value.
        SelectID = id;
        Command9->click();
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, QStringLiteral("还没有考场安排,请过一段时间重试！"));
        EXPECT_EQ(boxes.last().icon, toolkit::MsgIcon::Information);
        EXPECT_EQ(boxes.last().title, QStringLiteral("提示"));
    }
    // The recorder is not cleared between the rounds, so this one check covers all three ids.
    EXPECT_TRUE(jobs.jobs.isEmpty());
    EXPECT_FALSE(QFile::exists(pdfPath()));
    for (const QString& id :
         {Candidate, Neighbour, QStringLiteral("150102199303033456"), QStringLiteral("150102199404044567")})
        EXPECT_EQ(printed(id), QStringLiteral("false"));
    EXPECT_EQ(Command9->text(), QStringLiteral("打印准考证"));
}

TEST_F(AdmissionTicketTest, UnreadableTicketDataIsToldAndNothingIsPrinted) {
    // Without the table the read itself fails instead of finding no room, and that case has its
    // own message.
    data.execute(QStringLiteral("DROP TABLE 考场"));
    Command9->click();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("暂时无法读取准考证信息,请稍后重试！"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("提示"));
    EXPECT_TRUE(jobs.jobs.isEmpty());
    EXPECT_EQ(printed(Candidate), QStringLiteral("false"));
    EXPECT_TRUE(Command9->isEnabled());
}

TEST_F(AdmissionTicketTest, AFailingPrinterIsToldAndThePrintingStillCounts) {
    // Overrides the fixture's printer for this test. The directory "gone" is never created here,
    // so the PDF cannot be written.
    ScopedEnvironment broken("QINGLAN_PRINTER",
                             QStringLiteral("pdf:") + data.home().file(QStringLiteral("gone/t.pdf")));
    Command9->click();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("打印机连接失败:")))
        << boxes.last().text.toStdString();
    EXPECT_EQ(boxes.last().title, QStringLiteral("提示"));
    // The flag is set even though the job failed: it does not prove that a page came out.
    EXPECT_EQ(printed(Candidate), QStringLiteral("true"));
    EXPECT_EQ(Command9->text(), QStringLiteral("打印准考证"));
    EXPECT_TRUE(Command9->isEnabled());
}

TEST_F(AdmissionTicketTest, PrintingAgainPrintsAgain) {
    Image1->setPicture(testsupport::photo(qRgb(255, 0, 0)));
    Command9->click();
    // With the first PDF removed and the flag reset, what is checked below can only come from the
    // second click.
    ASSERT_TRUE(QFile::remove(pdfPath()));
    data.execute(QStringLiteral("UPDATE 考生 SET 打印 = 0"));
    ASSERT_EQ(printed(Candidate), QStringLiteral("false"));

    Image1->ClearPicture(); // the candidate has no photo any more: the ticket's photo box stays empty
    Command9->click();
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(jobs.jobs.size(), 2);
    EXPECT_TRUE(PrintedPdf(pdfPath()).text().contains(QStringLiteral("7号考场")));
    // Both clicks share one template, so the first ticket's photo must not linger in it.
    EXPECT_FALSE(ticket.Image2()->HasPicture());
    EXPECT_EQ(printed(Candidate), QStringLiteral("true"));
}

// The application window's own button, in the ticket-printing phase, for a candidate who passed and has
// a room (the demonstration exam's room 1), a seat and a stored photo.
class TicketFromMainWindow : public clienttest::MainWindowTest {
protected:
    // Runs before the window is opened, so the phase and the candidate's row are already in the
    // database when the window reads them. The photo is stored as JPEG bytes in the row, not
    // handed to a control.
    TicketFromMainWindow() {
        db.setParam(QStringLiteral("考试状态"), QStringLiteral("打印准考证"));
        const QByteArray jpeg = testsupport::pictureBytes(testsupport::photo(qRgb(255, 0, 0)), "JPG");
        db.addCandidate(Known, {{QStringLiteral("姓名"), QStringLiteral("赵青")},
                                {QStringLiteral("审核"), true},
                                {QStringLiteral("通过"), true},
                                {QStringLiteral("考场编号"), 1},
                                {QStringLiteral("座位号"), 3},
                                {QStringLiteral("照片"), jpeg}});
    }
    QString pdfPath() { return db.home().file(QStringLiteral("ticket.pdf")); }
    ScopedEnvironment printer{"QINGLAN_PRINTER", QStringLiteral("pdf:") + pdfPath()};
};

TEST_F(TicketFromMainWindow, TheButtonPrintsTheLoggedInCandidatesTicket) {
    app::frmMain* w = open(Known);
    ASSERT_TRUE(find<QPushButton>(w, "Command9")->isEnabled());
    QTest::mouseClick(find<QPushButton>(w, "Command9"), Qt::LeftButton);

    EXPECT_EQ(boxes.count(), 0) << (boxes.count() ? boxes.last().text.toStdString() : "");
    const QString text = PrintedPdf(pdfPath()).text();
    // The emptiness test is needed because every string contains the empty one: an exam date or
    // time that was never loaded would otherwise pass.
    for (const QString& value :
         {QStringLiteral("赵青"), Known, QStringLiteral("0103"), QStringLiteral("1号考场"),
          QStringLiteral("3号座位"), app::Runtime::ExamDate, app::Runtime::ExamTime})
        EXPECT_TRUE(!value.isEmpty() && text.contains(value)) << value.toStdString();
    testsupport::expectPhotoAndPattern(pdfPath(), QStringLiteral("0103"));
    // Read from the column directly, the flag is 1, where the first fixture's query through the
    // program's own database layer gives "true".
    EXPECT_EQ(column(QStringLiteral("打印"), Known).toString(), QStringLiteral("1")); // stored as a number
    EXPECT_EQ(find<QPushButton>(w, "Command9")->text(), QStringLiteral("打印准考证"));
    EXPECT_TRUE(find<QPushButton>(w, "Command9")->isEnabled());
    // The template never shows: it lies below the window's client area.
    EXPECT_GE(find(w, "Picture6")->y(), w->height());
}

} // namespace
