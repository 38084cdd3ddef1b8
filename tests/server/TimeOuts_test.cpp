#include "tests/ado/EngineFixture.h"
#include "tests/common/PostgresServer.h"
#include "tests/common/QStringPrinter.h"

#include "tests/common/TdsServer.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QThread>
#include <future>

// The waits that hold: the login against a server that accepts the connection and never answers, and
// a statement that the server does not answer within the command time-out: one that the test server
// holds back, and one that a server which stopped answering never answers (FreeTDS, against a stand-in
// for SQL Server).
namespace {

using adotest::failureOf;
using testsupport::TdsReply;
using testsupport::TdsServer;

struct Attempt {
    qint64 milliseconds = 0;
    ado::Error failure{QString()};
};

Attempt openWithin(const QString& connectionString, int timeoutSeconds) {
    ado::Connection connection;
    connection.setConnectionString(connectionString);
    connection.setConnectionTimeout(timeoutSeconds);
    QElapsedTimer clock;
    clock.start();
    Attempt attempt;
    attempt.failure = failureOf([&] { connection.Open(); });
    attempt.milliseconds = clock.elapsed();
    return attempt;
}

// FreeTDS (the production driver) and psqlODBC (the test server's) both give up after the login
// time-out, with their own message, against a server that accepts the connection and never answers.
// Both run at once: each waits its 5 seconds.
TEST(TimeOuts, LoginToASilentServerGivesUpAfterTheTimeOut) {
    testsupport::TempHome home;
    TdsServer silent([](const QString&) { return TdsReply::uncounted(); });
    silent.setMute(true);
    const QString port = QString::number(silent.port());
    auto freeTds = std::async(std::launch::async, [&] { return openWithin(silent.connectionString(), 5); });
    auto psql = std::async(std::launch::async, [&] {
        return openWithin(
            QStringLiteral("Provider=MSDASQL.1;Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=") + port +
                QStringLiteral(";Database=x;UID=u;PWD=p;"),
            5);
    });
    const Attempt tds = freeTds.get();
    const Attempt pg = psql.get();
    for (const Attempt* attempt : {&tds, &pg}) {
        SCOPED_TRACE(attempt->failure.Description().toStdString());
        EXPECT_NE(attempt->failure.Description(), adotest::noFailure());
        EXPECT_FALSE(attempt->failure.Description().isEmpty());
        EXPECT_GE(attempt->milliseconds, 4000); // it waited for the answer, it was not refused
        EXPECT_LT(attempt->milliseconds, 8000);
    }
    EXPECT_TRUE(tds.failure.Description().contains(QStringLiteral("[FreeTDS]")));
}

// A statement the server holds back (it waits for a lock that another session keeps) ends after the
// command time-out with the driver's message; the connection stays usable.
TEST(TimeOuts, StatementThatGetsNoAnswerEndsAfterTheCommandTimeOut) {
    testsupport::TempHome home;
    testsupport::PostgresServer& server = testsupport::PostgresServer::shared();
    const QString database = server.createDatabase();
    ado::Connection holder;
    holder.setConnectionString(server.connectionString(database));
    holder.Open();
    ado::Recordset locked;
    locked.Open(QStringLiteral("select pg_advisory_lock(42)"), holder);

    ado::Connection waiting;
    waiting.setConnectionString(server.connectionString(database));
    EXPECT_EQ(waiting.CommandTimeout(), 30);
    waiting.setCommandTimeout(2);
    waiting.Open();
    QElapsedTimer clock;
    clock.start();
    const ado::Error failure = failureOf([&] {
        ado::Recordset rs;
        rs.Open(QStringLiteral("select pg_advisory_lock(42)"), waiting);
    });
    EXPECT_GE(clock.elapsed(), 1500);
    EXPECT_LT(clock.elapsed(), 6000);
    EXPECT_EQ(failure.SqlState(), QStringLiteral("57014")) << failure.Description().toStdString();
    EXPECT_TRUE(failure.Description().contains(QStringLiteral("timeout")))
        << failure.Description().toStdString();

    ado::Recordset after;
    after.Open(QStringLiteral("select 1"), waiting);
    EXPECT_EQ(after.Fields(0).Value().toInt(), 1);
}

// The test server, connected as a deployment connects (the client's string, the driver's defaults).
class DeployedServer : public ::testing::Test {
protected:
    testsupport::TempHome home;
    testsupport::ClientDriver driver;
    testsupport::PostgresServer& server = testsupport::PostgresServer::shared();
    const QString connectionString = server.clientConnectionString(server.createDatabase());
};

// A PostgreSQL server that stops answering altogether (its processes stopped: the link stands, and
// the server's own time-out never comes): the statement fails a second after the command time-out in
// the program's words, and is not repeated; while the server stays frozen the next statement's new
// link gives up after the login time-out; once it answers again the connection goes on.
TEST_F(DeployedServer, StatementToAFrozenServerFailsAfterTheCommandTimeOut) {
    ado::Connection connection;
    connection.setConnectionString(connectionString);
    connection.setConnectionTimeout(5);
    connection.setCommandTimeout(2);
    connection.Open();
    connection.Execute(QStringLiteral("create table t (a int)"));
    QStringList sent;
    connection.setStatementObserver([&](const QString& statement) { sent.append(statement); });

    server.suspend();
    QElapsedTimer clock;
    clock.start();
    const ado::Error frozen =
        failureOf([&] { connection.Execute(QStringLiteral("insert into t values (1)")); });
    const qint64 waited = clock.elapsed();
    clock.restart();
    const ado::Error relinked = failureOf([&] {
        ado::Recordset rs;
        rs.Open(QStringLiteral("select a from t"), connection);
    });
    const qint64 relinkWaited = clock.elapsed();
    server.resume();

    EXPECT_EQ(frozen.Explanation(), QStringLiteral("数据库服务器在 2 秒内没有应答，已断开与它的连接。"));
    EXPECT_GE(waited, 2500);
    EXPECT_LT(waited, 5000);
    EXPECT_NE(relinked.Description(), adotest::noFailure());
    EXPECT_GE(relinkWaited, 4000); // the login waited for the answer
    EXPECT_LT(relinkWaited, 8000);
    EXPECT_EQ(sent, QStringList{QStringLiteral("insert into t values (1)")});

    ASSERT_TRUE(server.waitUntilReady());
    if (connection.State() != ado::adStateOpen)
        connection.Open();
    EXPECT_EQ(connection.Execute(QStringLiteral("insert into t values (2)")), 1);
}

// Streamed rows: the command time-out bounds each fetch from the server, never the caller's own work
// between the rows. A caller that takes longer than the time-out over its rows reads them all; a server
// that stops answering between two fetches fails the next one a second after the time-out.
TEST_F(DeployedServer, StreamedRowsBoundEachFetchNotTheCallersWork) {
    ado::Connection connection;
    connection.setConnectionString(connectionString);
    connection.setConnectionTimeout(5);
    connection.setCommandTimeout(1);
    connection.Open();
    const QString rows = QStringLiteral("select n from generate_series(1, 5000) as n order by n");
    qint64 sum = 0;
    ado::Recordset().ForEachRow(rows, connection, {}, 100, [&](const ado::Recordset& rs) {
        const qint64 n = rs.Fields(0).Value().toLongLong();
        if (n == 1 || n == 2500)
            QThread::msleep(1300);
        sum += n;
    });
    EXPECT_EQ(sum, 5000LL * 5001 / 2);

    connection.setCommandTimeout(2);
    qint64 seen = 0;
    QElapsedTimer clock;
    const ado::Error frozen = failureOf([&] {
        ado::Recordset().ForEachRow(rows, connection, {}, 1, [&](const ado::Recordset&) {
            if (++seen == 1) {
                server.suspend();
                clock.start();
            }
        });
    });
    const qint64 waited = clock.elapsed();
    server.resume();
    EXPECT_EQ(frozen.Explanation(), QStringLiteral("数据库服务器在 2 秒内没有应答，已断开与它的连接。"));
    EXPECT_LT(seen, 5000);
    EXPECT_GE(waited, 2500);
    EXPECT_LT(waited, 5000);
    ASSERT_TRUE(server.waitUntilReady());
}

// A row that another connection keeps locked holds a statement up for the lock time-out (10 seconds
// by default, well within the command time-out; 3 here), then it fails in the program's words; the
// connection stays usable and the row is written once the lock is gone.
TEST_F(DeployedServer, RowLockedByAnotherConnectionFailsAfterTheLockTimeOut) {
    ado::Connection holder;
    holder.setConnectionString(connectionString);
    holder.Open();
    holder.Execute(
        QStringLiteral("create table 登录尝试 (身份证号码 varchar(255) primary key, 失败次数 int)"));
    holder.Execute(QStringLiteral("insert into 登录尝试 values ('1', 0)"));
    holder.BeginTrans();
    holder.Execute(QStringLiteral("update 登录尝试 set 失败次数=1 where 身份证号码='1'"));

    ado::Connection waiting;
    waiting.setConnectionString(connectionString);
    EXPECT_EQ(waiting.LockTimeout(), 10);
    waiting.setLockTimeout(3);
    waiting.Open();
    QElapsedTimer clock;
    clock.start();
    const ado::Error failure = failureOf(
        [&] { waiting.Execute(QStringLiteral("update 登录尝试 set 失败次数=0 where 身份证号码='1'")); });
    EXPECT_GE(clock.elapsed(), 2500);
    EXPECT_LT(clock.elapsed(), 6000);
    EXPECT_EQ(failure.SqlState(), QStringLiteral("55P03"));
    EXPECT_TRUE(failure.Description().startsWith(
        QStringLiteral("要用的数据被另一个连接锁定，等了 3 秒仍未释放，操作没有执行。\n")))
        << failure.Description().toStdString();

    holder.RollbackTrans();
    EXPECT_EQ(waiting.Execute(QStringLiteral("update 登录尝试 set 失败次数=0 where 身份证号码='1'")), 1);
}

// FreeTDS ends a statement that the server never answers after the command time-out by itself, cancels
// it and, when the cancel goes unanswered as long again, gives the link up: the statement fails after
// twice the time-out with the driver's message, is not repeated, and the next one starts on a new link.
TEST(TimeOuts, StatementToAServerThatStoppedAnsweringEndsAfterTheCommandTimeOut) {
    testsupport::TempHome home;
    TdsServer server([](const QString&) { return TdsReply::counted(1); });
    ado::Connection connection;
    connection.setConnectionString(server.connectionString());
    connection.setConnectionTimeout(5);
    connection.setCommandTimeout(2);
    connection.Open();
    EXPECT_EQ(connection.Execute(QStringLiteral("update 考生 set 姓名 = '甲'")), 1);

    server.setMute(true);
    QElapsedTimer clock;
    clock.start();
    const ado::Error failure =
        failureOf([&] { connection.Execute(QStringLiteral("update 考生 set 姓名 = '乙'")); });
    const qint64 waited = clock.elapsed();
    SCOPED_TRACE(failure.Description().toStdString());
    EXPECT_TRUE(failure.Description().contains(QStringLiteral("[FreeTDS]")));
    EXPECT_EQ(failure.SqlState(), QStringLiteral("HYT00"));
    EXPECT_GE(waited, 3500);
    EXPECT_LT(waited, 8000);
    EXPECT_EQ(server.statements().count(QStringLiteral("update 考生 set 姓名 = '乙'")), 1); // never repeated

    server.setMute(false);
    EXPECT_EQ(connection.Execute(QStringLiteral("update 考生 set 姓名 = '丙'")), 1);
}

} // namespace
