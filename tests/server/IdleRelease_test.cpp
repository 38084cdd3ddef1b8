#include "db/DbOper.h"
#include "db/ado/Connection.h"
#include "db/ado/Recordset.h"
#include "tests/common/MessageRecorder.h"
#include "tests/common/PostgresServer.h"
#include "tests/common/QStringPrinter.h"
#include "tests/common/TempHome.h"

#include <QEventLoop>
#include <QStringList>
#include <QTimer>
#include <gtest/gtest.h>

// A client that sends nothing for a while gives its server session back and opens a new one, unseen,
// for its next statement; connected as a deployment connects (the client's string, psqlODBC's
// defaults). The idle time is 1 second here (60 in the client).
namespace {

class IdleRelease : public ::testing::Test {
protected:
    void SetUp() override {
        database = server.createDatabase();
        watcher.setConnectionString(server.clientConnectionString(database));
        watcher.Open();
    }

    // Lets the event loop run, as the window thread does while the candidate types.
    static void idleFor(int milliseconds) {
        QEventLoop loop;
        QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
        loop.exec();
    }

    // Whether the server still has a session with this process id.
    bool sessionExists(qlonglong pid) {
        ado::Recordset rs;
        rs.Open(QStringLiteral("select count(*) from pg_stat_activity where pid = ?"), watcher,
                ado::adOpenDynamic, ado::adLockOptimistic, {pid});
        return rs.Fields(0).Value().toInt() == 1;
    }

    static qlonglong backendOf(ado::Connection& connection) {
        ado::Recordset rs;
        rs.Open(QStringLiteral("select pg_backend_pid()"), connection);
        return rs.Fields(0).Value().toLongLong();
    }

    testsupport::TempHome home;
    testsupport::ClientDriver driver;
    testsupport::PostgresServer& server = testsupport::PostgresServer::shared();
    QString database;
    ado::Connection watcher; // keeps its session (no idle release)
};

// The client's connection: its session ends after the idle time, the connection stays open for the
// client, and the next statement runs once, on a new session, without an error box. Statements
// closer together than the idle time keep the session.
TEST_F(IdleRelease, ClientReleasesItsSessionAfterTheIdleTimeAndOpensOneForTheNextStatement) {
    testsupport::MessageRecorder boxes;
    DbOper db;
    EXPECT_EQ(db.Connection().IdleRelease(), 60);
    db.Connection().setIdleRelease(1);
    ASSERT_TRUE(
        db.OpenDataBaseSqlServer(server.clientServer(), server.user(), server.password(), database, true));
    QStringList sent;
    db.Connection().setStatementObserver([&](const QString& statement) { sent.append(statement); });

    const qlonglong first = backendOf(db.Connection());
    idleFor(500);
    EXPECT_EQ(backendOf(db.Connection()), first);
    idleFor(500);
    EXPECT_EQ(backendOf(db.Connection()), first);
    EXPECT_TRUE(sessionExists(first));

    idleFor(2000);
    EXPECT_FALSE(sessionExists(first));
    EXPECT_EQ(db.Connection().State(), ado::adStateOpen);
    sent.clear();
    ado::RecordsetPtr rs;
    ASSERT_TRUE(db.Query(QStringLiteral("select pg_backend_pid()"), rs, true));
    const qlonglong second = rs->Fields(0).Value().toLongLong();
    EXPECT_NE(second, first);
    EXPECT_TRUE(sessionExists(second));
    EXPECT_EQ(sent, QStringList{QStringLiteral("select pg_backend_pid()")});
    EXPECT_EQ(boxes.count(), 0);
}

// A transaction keeps its session however long it waits; the wait starts again when it ends.
TEST_F(IdleRelease, TransactionKeepsItsSession) {
    ado::Connection connection;
    connection.setConnectionString(server.clientConnectionString(database));
    connection.setIdleRelease(1);
    connection.Open();
    connection.Execute(QStringLiteral("create table t (a int)"));
    const qlonglong session = backendOf(connection);

    connection.BeginTrans();
    connection.Execute(QStringLiteral("insert into t values (1)"));
    idleFor(2000);
    EXPECT_TRUE(sessionExists(session));
    connection.Execute(QStringLiteral("insert into t values (2)"));
    connection.CommitTrans();
    idleFor(2000);
    EXPECT_FALSE(sessionExists(session));

    ado::Recordset rs;
    rs.Open(QStringLiteral("select count(*) from t"), connection);
    EXPECT_EQ(rs.Fields(0).Value().toInt(), 2);
}

} // namespace
