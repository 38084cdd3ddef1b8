#include "app/CandidateAccounts.h"
#include "app/CandidateSql.h"
#include "app/FieldText.h"
#include "app/LoginThrottle.h"
#include "app/ReviewStatus.h"
#include "binding/FormSql.h"
#include "db/DbOper.h"
#include "platform/TcpLink.h"
#include "tests/common/MessageRecorder.h"
#include "tests/common/PictureBytes.h"
#include "tests/common/PostgresServer.h"
#include "tests/common/QStringPrinter.h"
#include "tests/common/TempHome.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

// The client against PostgreSQL as a department deploys it: Model/Config.ini written by
// `qinglan-admin config --server 127.0.0.1,PORT`, the driver setting "PostgreSQL Unicode", psqlODBC with
// its default options; the client's own statements, written in SQL Server's dialect.
namespace {

const QString Number = QStringLiteral("11010519491231002X");

class ClientStatements : public ::testing::Test {
protected:
    void SetUp() override {
        database = server.createDatabase();
        ASSERT_TRUE(
            db.OpenDataBaseSqlServer(server.clientServer(), server.user(), server.password(), database, true))
            << db.LastFailure().toStdString();
        // The columns of 考生 that these statements use, in the server's own types.
        ASSERT_TRUE(db.Query(QStringLiteral("create table 考生 (身份证号码 varchar(255) primary key, "
                                            "登录密码 varchar(128), 姓名 varchar(255), EMail varchar(255), "
                                            "奖惩情况 varchar(4000), 照片 bytea, "
                                            "审核 boolean not null default false, 通过 boolean not null "
                                            "default false, 理由 varchar(1000), 打印 boolean not null "
                                            "default false)"),
                             rs, true));
    }

    // The text of `column` of the candidate's row as the client reads it.
    QString column(const QString& name) {
        ado::RecordsetPtr row;
        if (!db.Query(app::CandidateSql::select(QStringLiteral("*"), Number), row, false) || !row ||
            row->Eof())
            return QStringLiteral("(no row: %1)").arg(db.LastFailure());
        return app::FieldText(row, name);
    }

    testsupport::TempHome home;
    testsupport::MessageRecorder boxes;
    testsupport::ClientDriver driver;
    testsupport::PostgresServer& server = testsupport::PostgresServer::shared();
    QString database;
    DbOper db;
    ado::RecordsetPtr rs;
};

// The server's host and port reach psqlODBC as its own keys: the client connects to the test server on
// its port, not to a host named after the port.
TEST_F(ClientStatements, ConfigurationWithHostAndPortReachesTheServer) {
    ASSERT_TRUE(db.Query(QStringLiteral("select current_database(), inet_server_port()"), rs, true));
    EXPECT_EQ(rs->Fields(0).Value().toString(), database);
    EXPECT_EQ(rs->Fields(1).Value().toInt(), server.port());
    EXPECT_EQ(boxes.count(), 0);
}

// A new account, then a submission as the application window sends it (the form, the reset review and
// the photo in one transaction): the bracketed names and the flag texts of the statements are the
// server's, and everything is stored as the candidate typed it.
TEST_F(ClientStatements, AccountCreationAndSubmissionStoreTheCandidate) {
    ASSERT_TRUE(app::CandidateAccounts(db).create(Number, QStringLiteral("secret1")));
    EXPECT_EQ(column(QStringLiteral("审核")), QStringLiteral("False"));
    EXPECT_EQ(column(QStringLiteral("通过")), QStringLiteral("False"));
    const app::CandidateAccounts::Lookup found = app::CandidateAccounts(db).find(Number, true);
    EXPECT_EQ(found.result, app::CandidateAccounts::Lookup::Result::Found);

    QImage picture(60, 80, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString photo = home.file(QStringLiteral("photo.bmp"));
    ASSERT_TRUE(picture.save(photo));
    const QString name = QStringLiteral("王𠮷");
    const QString record = QStringLiteral("一行\n第二行 O'Brien");
    binding::FormSql& form = binding::FormSql::Instance();
    form.NewRecords(db, QStringLiteral("考生"), app::CandidateSql::numberIs(Number),
                    app::CandidateSql::numberIsNot(Number));
    form.AddRecord(QStringLiteral("身份证号码"), Number);
    form.AddRecord(QStringLiteral("姓名"), name);
    form.AddRecord(QStringLiteral("EMail"), QStringLiteral("wang@example.cn"));
    form.AddRecord(QStringLiteral("奖惩情况"), record);
    form.AddRecord(QStringLiteral("审核"), QStringLiteral("False"));
    form.AddRecord(QStringLiteral("通过"), QStringLiteral("False"));
    form.AddRecord(QStringLiteral("理由"), QString());
    form.AddRecord(QStringLiteral("打印"), QStringLiteral("False"));
    ASSERT_TRUE(db.BeginTrans(true));
    EXPECT_FALSE(form.EqualRecord({QStringLiteral("身份证号码")}));
    qint64 changed = 0;
    EXPECT_TRUE(form.QueryUpdate(&changed));
    EXPECT_EQ(changed, 1);
    QString file = photo;
    EXPECT_TRUE(db.SaveImage(app::CandidateSql::select(QStringLiteral("身份证号码,照片"), Number),
                             QStringLiteral("照片"), file, nullptr, true));
    ASSERT_TRUE(db.CommitTrans(true));
    EXPECT_EQ(boxes.count(), 0) << (boxes.count() ? boxes.last().text.toStdString() : std::string());

    EXPECT_EQ(column(QStringLiteral("姓名")), name);
    EXPECT_EQ(column(QStringLiteral("EMail")), QStringLiteral("wang@example.cn"));
    EXPECT_EQ(column(QStringLiteral("奖惩情况")), record);
    ASSERT_TRUE(db.Query(app::CandidateSql::select(QStringLiteral("照片"), Number), rs, false));
    QFile stored(photo);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_TRUE(rs->Fields(0).Value().toByteArray() == stored.readAll());
    EXPECT_EQ(rs->Fields(0).Type(), ado::adLongVarBinary);
}

// A submission over the network sends the photo once and never reads the stored one back: the bytes
// on the client's link to the server, counted by the system, are the photo's and the statements'.
TEST_F(ClientStatements, SubmissionSendsThePhotoOnceAndNeverReadsTheStoredOneBack) {
    ASSERT_TRUE(app::CandidateAccounts(db).create(Number, QStringLiteral("secret1")));
    const auto photoFile = [this](QRgb colour) {
        QImage picture(640, 480, QImage::Format_RGB32);
        picture.fill(colour);
        const QString path = home.file(QStringLiteral("photo%1.bmp").arg(colour));
        EXPECT_TRUE(picture.save(path));
        return path;
    };
    const QString select = app::CandidateSql::select(QStringLiteral("身份证号码,照片"), Number);
    QString stored = photoFile(qRgb(10, 20, 30));
    ASSERT_TRUE(db.SaveImage(select, QStringLiteral("照片"), stored, nullptr, true));
    const QString replacement = photoFile(qRgb(40, 50, 60));
    const qint64 photoSize = QFileInfo(replacement).size();

    ASSERT_TRUE(db.Query(QStringLiteral("select inet_client_port(), inet_server_port()"), rs, true));
    const platform::TcpLink link =
        platform::TcpLink::find(rs->Fields(0).Value().toInt(), rs->Fields(1).Value().toInt());
    ASSERT_TRUE(link.isValid());
    const platform::TcpLink::Traffic before = link.traffic();
    binding::FormSql& form = binding::FormSql::Instance();
    form.NewRecords(db, QStringLiteral("考生"), app::CandidateSql::numberIs(Number),
                    app::CandidateSql::numberIsNot(Number));
    form.AddRecord(QStringLiteral("身份证号码"), Number);
    form.AddRecord(QStringLiteral("姓名"), QStringLiteral("王五"));
    form.AddRecord(QStringLiteral("审核"), QStringLiteral("False"));
    ASSERT_TRUE(db.BeginTrans(true));
    EXPECT_FALSE(form.EqualRecord({QStringLiteral("身份证号码")}));
    EXPECT_TRUE(form.QueryUpdate());
    QString file = replacement;
    EXPECT_TRUE(db.SaveImage(select, QStringLiteral("照片"), file, nullptr, true));
    ASSERT_TRUE(db.CommitTrans(true));
    const platform::TcpLink::Traffic after = link.traffic();

    EXPECT_LT(after.received - before.received, photoSize / 20);
    EXPECT_GE(after.sent - before.sent, photoSize);
    EXPECT_LT(after.sent - before.sent, photoSize * 11 / 10);
    ASSERT_TRUE(db.Query(app::CandidateSql::select(QStringLiteral("照片"), Number), rs, false));
    QFile sent(replacement);
    ASSERT_TRUE(sent.open(QIODevice::ReadOnly));
    EXPECT_TRUE(rs->Fields(0).Value().toByteArray() == sent.readAll());
}

// The flags come back as flags, whatever text psqlODBC makes of a boolean by default ("1"/"0"): the
// client reads "True"/"False" and shows the review as the office decided it.
TEST_F(ClientStatements, FlagsReadAsTheOfficeSetThem) {
    ASSERT_TRUE(app::CandidateAccounts(db).create(Number, QStringLiteral("secret1")));
    const struct {
        const char* set;
        const char* reviewed;
        const char* passed;
        const char* statusLine;
    } cases[] = {
        {"审核 = false, 通过 = false", "False", "False", "提示:未审核,请耐心等待！"},
        {"审核 = true, 通过 = false, 理由 = '照片不清晰'", "True", "False",
         "提示:审核未通过,理由:照片不清晰"},
        {"审核 = true, 通过 = true", "True", "True", "提示:审核通过,考场尚未安排,请等待打印准考证！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        ASSERT_TRUE(db.Query(QStringLiteral("update 考生 set %1").arg(QString::fromUtf8(c.set)), rs, true));
        EXPECT_EQ(column(QStringLiteral("审核")), QString::fromUtf8(c.reviewed));
        EXPECT_EQ(column(QStringLiteral("通过")), QString::fromUtf8(c.passed));
        const app::ReviewStatus::Row row{column(QStringLiteral("审核")), column(QStringLiteral("通过")),
                                         column(QStringLiteral("理由"))};
        EXPECT_EQ(app::ReviewStatus::from(QStringLiteral("报名"), row).statusLine,
                  QString::fromUtf8(c.statusLine));
    }
    ASSERT_TRUE(db.Query(app::CandidateSql::select(QStringLiteral("审核"), Number), rs, false));
    EXPECT_EQ(rs->Fields(0).Type(), ado::adBoolean);
    // SQL Server's numbers for a flag are taken as its values too.
    ASSERT_TRUE(db.Query(
        QStringLiteral("update [考生] set [打印]=1 where ") + app::CandidateSql::numberIs(Number), rs, true));
    EXPECT_EQ(column(QStringLiteral("打印")), QStringLiteral("True"));
}

// Another connection keeps the number's row of 登录尝试 locked (a transaction left open): the login's
// throttle reads the count without waiting, and its write gives up after the lock time-out with the
// program's words, so the login goes on within it.
TEST_F(ClientStatements, LockedLoginAttemptsHoldTheLoginUpForTheLockTimeOutAtMost) {
    ASSERT_TRUE(db.Query(QStringLiteral("create table 登录尝试 (身份证号码 varchar(255) primary key, "
                                        "失败次数 int not null default 0, 最后失败时间 bigint)"),
                         rs, true));
    ASSERT_TRUE(db.Query(QStringLiteral("insert into 登录尝试 values ('%1', 2, 0)").arg(Number), rs, true));
    ado::Connection holder;
    holder.setConnectionString(server.clientConnectionString(database));
    holder.Open();
    holder.BeginTrans();
    holder.Execute(QStringLiteral("update 登录尝试 set 失败次数=3 where 身份证号码=?"), {Number});

    const app::LoginThrottle throttle(db);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(throttle.minutesToWait(Number), 0);
    throttle.clear(Number);
    EXPECT_LT(clock.elapsed(), 12000);
    EXPECT_GE(clock.elapsed(), 9000);
    EXPECT_TRUE(db.LastFailure().contains(QStringLiteral("SQLSTATE：55P03")))
        << db.LastFailure().toStdString();
    EXPECT_EQ(boxes.count(), 0);
    // Where such a failure is shown, the box says it in the program's words, the server's under the details.
    EXPECT_FALSE(db.Query(QStringLiteral("update 登录尝试 set 失败次数=4 where ") +
                              app::CandidateSql::numberIs(Number),
                          rs, true));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("要用的数据被另一个连接锁定，等了 10 秒仍未释放，操作没有执行。"));
    EXPECT_TRUE(boxes.last().details.contains(QStringLiteral("SQLSTATE：55P03")))
        << boxes.last().details.toStdString();

    holder.RollbackTrans();
    throttle.clear(Number);
    ASSERT_TRUE(db.Query(QStringLiteral("select 失败次数 from 登录尝试"), rs, true));
    EXPECT_EQ(app::FieldText(rs, QStringLiteral("失败次数")), QStringLiteral("0"));
}

// The server restarts between two actions of an open window: neither the window's next read nor its
// next submission (a transaction) shows an error; each runs on a new link.
TEST_F(ClientStatements, RestartBetweenTwoActionsShowsNoError) {
    ASSERT_TRUE(app::CandidateAccounts(db).create(Number, QStringLiteral("secret1")));
    server.stop();
    server.start();
    EXPECT_TRUE(db.Query(app::CandidateSql::select(QStringLiteral("*"), Number), rs, true));
    EXPECT_EQ(app::FieldText(rs, QStringLiteral("审核")), QStringLiteral("False"));

    server.stop();
    server.start();
    binding::FormSql& form = binding::FormSql::Instance();
    form.NewRecords(db, QStringLiteral("考生"), app::CandidateSql::numberIs(Number),
                    app::CandidateSql::numberIsNot(Number));
    form.AddRecord(QStringLiteral("身份证号码"), Number);
    form.AddRecord(QStringLiteral("姓名"), QStringLiteral("李四"));
    form.AddRecord(QStringLiteral("审核"), QStringLiteral("False"));
    ASSERT_TRUE(db.BeginTrans(true));
    EXPECT_FALSE(form.EqualRecord({QStringLiteral("身份证号码")}));
    EXPECT_TRUE(form.QueryUpdate());
    EXPECT_TRUE(db.CommitTrans(true));
    EXPECT_EQ(boxes.count(), 0) << (boxes.count() ? boxes.last().text.toStdString() : std::string());
    EXPECT_EQ(column(QStringLiteral("姓名")), QStringLiteral("李四"));
}

} // namespace
