// The candidate's whole road on PostgreSQL as a department deploys it: the database set up by
// qinglan-admin as its owner (config with the server's host and port, init-db --demo, add-login for the
// client's machines and the office), the client's real windows on psqlODBC with its default options, the
// office's commands on the same database, the ticket printed to a PDF file and checked at the door.
#include "app/Runtime.h"
#include "app/Startup.h"
#include "app/frmLogin.h"
#include "app/frmMain.h"
#include "db/ado/Connection.h"
#include "tests/admin/AdminProcess.h"
#include "tests/app/MainWindowTestSupport.h"
#include "tests/app/PrintedPdf.h"
#include "tests/common/PostgresServer.h"
#include "tests/common/QStringPrinter.h"
#include "tests/common/ScopedEnvironment.h"
#include "toolkit/PictureControl.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <cstdio>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

using clienttest::typeText;

const QString First = QStringLiteral("150102198505054328");
const QString Second = QStringLiteral("150102197707070014");
const QString Name = QStringLiteral("王𠮷"); // outside GBK
const QString Password = QStringLiteral("Pa'ss\"wd;--");
const QString Submitted = QStringLiteral("提示：提交成功！");

// What this program writes to its standard error while it lives.
class StandardErrorCapture {
public:
    StandardErrorCapture() : saved_(::dup(STDERR_FILENO)) {
        file_.open();
        std::fflush(stderr);
        ::dup2(file_.handle(), STDERR_FILENO);
    }
    ~StandardErrorCapture() { restore(); }
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

    QString text() {
        restore();
        QFile written(file_.fileName());
        return written.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(written.readAll()) : QString();
    }

private:
    void restore() {
        if (saved_ < 0)
            return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
    }

    QTemporaryFile file_;
    int saved_;
};

class CandidateRoad : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(keys.isValid());
        database = server.createDatabase();
        const QString owner = QStringLiteral("owner_") + database;
        const QString client = QStringLiteral("kiosk_") + database;
        const QString office = QStringLiteral("desk_") + database;
        {
            // The database's owner, who may make roles, as the department's administrator makes it.
            ado::Connection superuser;
            superuser.setConnectionString(server.connectionString(database));
            superuser.Open();
            superuser.Execute(
                QStringLiteral("create role %1 login createrole password 'owner-pw'").arg(owner));
            superuser.Execute(QStringLiteral("alter database %1 owner to %2").arg(database, owner));
        }
        ASSERT_NO_FATAL_FAILURE(configure({}, owner, QStringLiteral("owner-pw")));
        ASSERT_NO_FATAL_FAILURE(admin({QStringLiteral("init-db"), QStringLiteral("--demo")}));
        // The department asks for the name alone, so that the road's short forms go through.
        ASSERT_NO_FATAL_FAILURE(admin({QStringLiteral("rules"), QStringLiteral("--clear")}));
        ASSERT_NO_FATAL_FAILURE(admin({QStringLiteral("rules"), QStringLiteral("set"), QStringLiteral("姓名"),
                                       QStringLiteral("--required")}));
        ASSERT_NO_FATAL_FAILURE(
            admin({QStringLiteral("add-login"), QStringLiteral("client"), client}, "kiosk-pw\n"));
        ASSERT_NO_FATAL_FAILURE(
            admin({QStringLiteral("add-login"), QStringLiteral("office"), office}, "desk-pw\n"));
        ASSERT_NO_FATAL_FAILURE(configure(QStringLiteral("--office"), office, QStringLiteral("desk-pw")));
        ASSERT_NO_FATAL_FAILURE(configure({}, client, QStringLiteral("kiosk-pw")));
        ASSERT_NO_FATAL_FAILURE(admin({QStringLiteral("keygen"), QStringLiteral("--secret"), secretKey()}));
        ASSERT_EQ(app::Startup::run(), app::Startup::Outcome::Ready);
    }

    void TearDown() override { closeClient(); }

    QString secretKey() const { return keys.filePath(QStringLiteral("office.key")); }

    // Runs qinglan-admin; the test fails unless it succeeds.
    AdminRun admin(const QStringList& words, const QByteArray& input = {}) {
        const AdminRun run = runAdmin(home.path(), words, input);
        EXPECT_EQ(run.exitCode, 0) << run;
        return run;
    }
    void configure(const QString& which, const QString& login, const QString& password) {
        QStringList words{QStringLiteral("config"),
                          QStringLiteral("--server"),
                          server.clientServer(),
                          QStringLiteral("--login"),
                          login,
                          QStringLiteral("--database"),
                          database};
        if (!which.isEmpty())
            words << which;
        ASSERT_EQ(runAdmin(home.path(), words, password.toUtf8() + '\n').exitCode, 0);
    }

    // Logs in through the login window (a new account confirms the password) and hands back the
    // application window it opens.
    app::frmMain* logIn(const QString& number, bool newAccount) {
        logins.push_back(std::make_unique<app::frmLogin>());
        app::frmLogin& login = *logins.back();
        EXPECT_TRUE(clienttest::showAndActivate(&login));
        const auto enter = [&](const char* box, const QString& text) {
            auto* edit = find<QLineEdit>(login, box);
            edit->setFocus();
            typeText(edit, text);
            QTest::keyClick(edit, Qt::Key_Return);
        };
        enter("Text1", number);
        enter("Text2", Password);
        if (newAccount)
            enter("Text3", Password);
        app::frmMain* main = login.mainWindow();
        EXPECT_NE(main, nullptr) << find<QLabel>(login, "Label1")->text().toStdString();
        return main;
    }

    // The application's status line after a fresh login.
    QString statusOf(const QString& number) {
        app::frmMain* w = logIn(number, false);
        const QString status = w ? find<QLabel>(w, "Label6")->text() : QString();
        if (w)
            w->close();
        return status;
    }

    static void retype(app::frmMain* w, const char* box, const QString& text) {
        clienttest::retype(w, find(w, box), text);
    }
    static void choose(app::frmMain* w, int list, const QString& text) {
        clienttest::choose(w, find<QComboBox>(w, QStringLiteral("Combo1(%1)").arg(list)), text);
    }

    void closeClient() {
        for (QWidget* w : QApplication::topLevelWidgets())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        logins.clear();
        app::Runtime::db().CloseDataBase();
    }

    testsupport::TempHome home;
    testsupport::ClientDriver driver;
    testsupport::MessageRecorder boxes;
    testsupport::PostgresServer& server = testsupport::PostgresServer::shared();
    QTemporaryDir keys; // the department's, outside the program folder
    QString database;
    std::vector<std::unique_ptr<app::frmLogin>> logins;
};

TEST_F(CandidateRoad, FromANewAccountToThePrintedTicketWithTheOfficeBetween) {
    clienttest::ScriptedFileDialog dialogs;
    dialogs.choose(clienttest::writePicture(home, QStringLiteral("me.jpg"), {90, 120}, Qt::blue, "JPG"));
    app::frmMain* w = logIn(First, true);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(find<QLabel>(w, "Label6")->text(), QStringLiteral("提示:报名信息尚未提交,请填写完整后提交！"));
    retype(w, "Text1(0)", Name);
    choose(w, 0, QStringLiteral("女"));
    choose(w, 5, QStringLiteral("蒙古语"));
    QTest::mouseClick(find<QPushButton>(w, "Command12"), Qt::LeftButton);
    ASSERT_TRUE(find<toolkit::PictureControl>(w, "Image1")->HasPicture());
    QTest::mouseClick(find<QPushButton>(w, "Command6"), Qt::LeftButton);
    EXPECT_EQ(find<QLabel>(w, "Label6")->text(), Submitted);
    w->close();

    // A second candidate submits without a photo, once the name the rules ask for is filled in.
    app::frmMain* other = logIn(Second, true);
    ASSERT_NE(other, nullptr);
    QTest::mouseClick(find<QPushButton>(other, "Command6"), Qt::LeftButton);
    EXPECT_EQ(find<QLabel>(other, "Label6")->text(),
              QStringLiteral("提示:报名信息有1处不符合要求,尚未提交！"));
    ASSERT_EQ(boxes.count(), 1);
    boxes.clear();
    retype(other, "Text1(0)", QStringLiteral("李青岚"));
    QTest::mouseClick(find<QPushButton>(other, "Command6"), Qt::LeftButton);
    EXPECT_EQ(find<QLabel>(other, "Label6")->text(), Submitted);
    other->close();
    EXPECT_EQ(boxes.count(), 0) << boxes.last().text.toStdString() << boxes.last().details.toStdString();

    const QString key = secretKey();
    admin({QStringLiteral("review"), First, QStringLiteral("--fail"), QStringLiteral("照片不清晰"),
           QStringLiteral("--key"), key});
    EXPECT_EQ(statusOf(First), QStringLiteral("提示:审核未通过,理由:照片不清晰"));
    admin({QStringLiteral("review"), First, QStringLiteral("--pass"), QStringLiteral("--key"), key});
    EXPECT_EQ(statusOf(First), QStringLiteral("提示:审核通过,考场尚未安排,请等待打印准考证！"));
    admin({QStringLiteral("assign"), First, QStringLiteral("2"), QStringLiteral("7"), QStringLiteral("--key"),
           key});
    admin({QStringLiteral("review"), Second, QStringLiteral("--pass"), QStringLiteral("--key"), key});
    EXPECT_EQ(admin({QStringLiteral("assign"), QStringLiteral("--auto"), QStringLiteral("--key"), key})
                  .out.trimmed(),
              QStringLiteral("已安排 1 名考生。"));
    const AdminRun listed = admin({QStringLiteral("list")});
    EXPECT_TRUE(listed.out.contains(First + u'\t' + Name + QStringLiteral("\t已安排\t2\t7"))) << listed;
    const AdminRun shown = admin({QStringLiteral("show"), First});
    EXPECT_TRUE(shown.out.contains(Name) && shown.out.contains(QStringLiteral("照片：")) &&
                !shown.out.contains(QStringLiteral("照片：无")))
        << shown;
    // The office's own login wrote each decision's audit row.
    const AdminRun logged = admin({QStringLiteral("log"), First});
    EXPECT_EQ(logged.out.count(QStringLiteral("\t审核\t")), 2) << logged;
    EXPECT_TRUE(logged.out.contains(QStringLiteral("\tdesk_") + database + u'\t')) << logged;
    admin({QStringLiteral("set-param"), QStringLiteral("考试状态"), QStringLiteral("打印准考证")});

    // The client started again sees the new phase: the ticket, with the room and seat of the office.
    closeClient();
    ASSERT_EQ(app::Startup::run(), app::Startup::Outcome::Ready);
    const QString pdf = home.file(QStringLiteral("ticket.pdf"));
    testsupport::ScopedEnvironment printer("QINGLAN_PRINTER", QStringLiteral("pdf:") + pdf);
    app::frmMain* printing = logIn(First, false);
    ASSERT_NE(printing, nullptr);
    auto* print = find<QPushButton>(printing, "Command9");
    ASSERT_TRUE(print->isEnabled());
    print->click();
    ASSERT_EQ(boxes.count(), 0) << boxes.last().text.toStdString() << boxes.last().details.toStdString();
    // No font of this machine draws 𠮷, so the print job carries the name as the ticket's label holds it.
    QStringList labels;
    for (QWidget* label : findGroup(printing, "LabelPrint"))
        labels << qobject_cast<QLabel*>(label)->text();
    EXPECT_TRUE(labels.contains(Name)) << labels.join(u'|').toStdString();
    const QString ticket = testsupport::PrintedPdf(pdf).text();
    for (const QString& value :
         {First, QStringLiteral("0207"), QStringLiteral("2号考场"), QStringLiteral("7号座位"),
          QStringLiteral("青岚市第一中学 教学楼102"), QStringLiteral("蒙古语")})
        EXPECT_TRUE(ticket.contains(value)) << value.toStdString() << " not in\n" << ticket.toStdString();

    // The office's tickets of the room, its export and the door's check of the printed code.
    const QString room = home.file(QStringLiteral("room.pdf"));
    EXPECT_TRUE(admin({QStringLiteral("tickets"), QStringLiteral("--room"), QStringLiteral("2"),
                       QStringLiteral("--pdf"), room})
                    .out.contains(QStringLiteral("的 1 张准考证")));
    EXPECT_TRUE(testsupport::PrintedPdf(room).text().contains(First));
    const QString csv = home.file(QStringLiteral("all.csv"));
    const QString photos = home.file(QStringLiteral("photos"));
    EXPECT_TRUE(admin({QStringLiteral("export"), csv, QStringLiteral("--photos"), photos})
                    .out.contains(QStringLiteral("已导出 2 名考生")));
    QFile exported(csv);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(exported.readAll()).contains(Name));
    EXPECT_EQ(QImage(photos + u'/' + First + QStringLiteral(".bmp")).size(), QSize(90, 120));

    ASSERT_TRUE(testsupport::PrintedPdf(pdf).page(300).save(pdf + QStringLiteral(".png")));
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"),
               {QStringLiteral("--raw"), QStringLiteral("-q"), pdf + QStringLiteral(".png")});
    ASSERT_TRUE(zbar.waitForFinished(30000));
    const QString code = QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
    const AdminRun door = admin({QStringLiteral("verify")}, code.toUtf8() + '\n');
    EXPECT_EQ(
        door.out.trimmed(),
        QStringLiteral("有效\t%1\t%2\t考场 2\t座位 7\t考试日期 2027年3月20日\t数据库：一致").arg(Name, First))
        << door;
}

// A statement the server refuses (a name longer than its column): the candidate reads the client's
// sentence, the driver's text, SQLSTATE and code are under the box's details and on standard error.
TEST_F(CandidateRoad, TheServersRefusalReachesTheCandidateInChineseWithTheDriversWordsBehindIt) {
    app::frmMain* w = logIn(First, true);
    ASSERT_NE(w, nullptr);
    retype(w, "Text1(0)", QString(256, u'长'));
    StandardErrorCapture standardError;
    QTest::mouseClick(find<QPushButton>(w, "Command6"), Qt::LeftButton);
    const QString written = standardError.text();
    EXPECT_EQ(find<QLabel>(w, "Label6")->text(), QStringLiteral("提示：提交失败！"));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("错误信息"));
    EXPECT_EQ(boxes.last().text, QStringLiteral("数据库操作失败,请稍后重试或联系人事部门！"));
    for (const QString& said : {QStringLiteral("value too long"), QStringLiteral("SQLSTATE：22001"),
                                QStringLiteral("错误代码：")}) {
        EXPECT_TRUE(boxes.last().details.contains(said)) << boxes.last().details.toStdString();
        EXPECT_TRUE(written.contains(said)) << written.toStdString();
    }
    EXPECT_FALSE(written.contains(QStringLiteral("kiosk-pw")));
}

} // namespace
