#include "db/ado/Connection.h"
#include "db/ado/Error.h"
#include "db/ado/Recordset.h"
#include "tests/ado/EngineFixture.h"
#include "tests/common/PostgresServer.h"
#include "tests/common/QStringPrinter.h"
#include "tests/common/TempHome.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <thread>

// A connection that loses its link to the server: a restart, a session the server ends, a session
// that dies while it works, a server that is down. Connected as a deployment connects: the client's
// connection string, psqlODBC with its default options.
namespace {

using adotest::failureOf;

class LostLink : public ::testing::Test {
protected:
    void SetUp() override {
        database = server.createDatabase();
        connection.setConnectionString(server.clientConnectionString(database));
        connection.setConnectionTimeout(5);
        connection.Open();
        connection.Execute(QStringLiteral("create table t (a int)"));
        connection.setStatementObserver([this](const QString& statement) { sent.append(statement); });
    }
    void TearDown() override {
        if (!server.isRunning())
            server.start();
        server.waitUntilReady();
    }

    qint64 rows() {
        ado::Connection other;
        other.setConnectionString(server.clientConnectionString(database));
        other.Open();
        ado::Recordset rs;
        rs.Open(QStringLiteral("select count(*) from t"), other);
        return rs.Fields(0).Value().toLongLong();
    }

    // Kills the server process of the connection's session after `delay` milliseconds, on another thread.
    std::thread killSessionAfter(int delay) {
        ado::Recordset pid;
        pid.Open(QStringLiteral("select pg_backend_pid()"), connection);
        const auto backend = static_cast<pid_t>(pid.Fields(0).Value().toLongLong());
        return std::thread([backend, delay] {
            QThread::msleep(static_cast<unsigned long>(delay));
            ::kill(backend, SIGKILL);
        });
    }

    // Runs `sql` on a connection of its own after `delay` milliseconds, on another thread.
    std::thread later(int delay, const QString& sql) {
        return std::thread([this, delay, sql] {
            QThread::msleep(static_cast<unsigned long>(delay));
            ado::Connection other;
            other.setConnectionString(server.clientConnectionString(database));
            other.Open();
            ado::Recordset rs;
            rs.Open(sql, other);
        });
    }

    testsupport::TempHome home;
    testsupport::ClientDriver driver;
    testsupport::PostgresServer& server = testsupport::PostgresServer::shared();
    QString database;
    ado::Connection connection;
    QStringList sent;
};

// After a restart the old link's last message (57P01, which psqlODBC words as a general failure)
// answers the next statement while the server prepares it, before anything ran: the connection reopens
// and runs it once more, so it is stored once.
TEST_F(LostLink, StatementAfterARestartReopensAndSucceeds) {
    server.stop();
    server.start();
    connection.Execute(QStringLiteral("insert into t values (1)"));
    EXPECT_EQ(sent, QStringList(2, QStringLiteral("insert into t values (1)")));
    EXPECT_EQ(rows(), 1);

    server.stop();
    server.start();
    ado::Recordset rs;
    rs.Open(QStringLiteral("select a from t"), connection);
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Fields(0).Value().toInt(), 1);
    rs.Fields(0).setValue(2); // the recordset's updates go through the new link
    rs.Update();
    EXPECT_EQ(connection.State(), ado::adStateOpen);
}

// The first statement of a transaction after a restart: the transaction begins again on the new link.
TEST_F(LostLink, TransactionAfterARestartBeginsAgainOnTheNewLink) {
    connection.BeginTrans();
    server.stop();
    server.start();
    connection.Execute(QStringLiteral("insert into t values (1)"));
    connection.Execute(QStringLiteral("insert into t values (2)"));
    connection.RollbackTrans();
    EXPECT_EQ(rows(), 0); // both in the one transaction, rolled back

    connection.BeginTrans();
    connection.Execute(QStringLiteral("insert into t values (3)"));
    server.stop();
    server.start();
    // Once the transaction has reached the server, the lost link took it: nothing more is stored.
    EXPECT_NE(adotest::description([&] { connection.Execute(QStringLiteral("insert into t values (4)")); }),
              adotest::noFailure());
    EXPECT_NE(adotest::description([&] { connection.CommitTrans(); }), adotest::noFailure());
    connection.RollbackTrans();
    EXPECT_EQ(rows(), 0);
}

// A select whose session dies while it runs may have done whatever a write would: but it changes
// nothing, so it runs again on a new link and the caller sees its rows.
TEST_F(LostLink, SelectWhoseSessionDiesRunsAgain) {
    connection.Execute(QStringLiteral("insert into t values (7)"));
    std::thread killer = killSessionAfter(700);
    sent.clear();
    ado::Recordset rs;
    const QString select = QStringLiteral("select a from t, pg_sleep(1.5)");
    // The server ends every session after one died, and refuses new ones while it recovers: the second
    // run waits for it.
    EXPECT_EQ(adotest::description([&] { rs.Open(select, connection); }), adotest::noFailure());
    killer.join();
    ASSERT_TRUE(server.waitUntilReady());
    ASSERT_EQ(rs.State(), ado::adStateOpen);
    EXPECT_EQ(rs.Fields(0).Value().toInt(), 7);
    EXPECT_EQ(sent, QStringList(2, select));
}

// The same for a streamed select whose session dies before its first row: it runs again, and the caller
// gets its rows once.
TEST_F(LostLink, StreamedSelectWhoseSessionDiesBeforeItsFirstRowRunsAgain) {
    connection.Execute(QStringLiteral("insert into t values (7)"));
    std::thread killer = killSessionAfter(700);
    sent.clear();
    QList<int> seen;
    const QString select = QStringLiteral("select a from t, pg_sleep(1.5)");
    EXPECT_EQ(adotest::description([&] {
                  ado::Recordset().ForEachRow(select, connection, {}, 10, [&](const ado::Recordset& rs) {
                      seen.append(rs.Fields(0).Value().toInt());
                  });
              }),
              adotest::noFailure());
    killer.join();
    ASSERT_TRUE(server.waitUntilReady());
    EXPECT_EQ(seen, QList<int>{7});
    EXPECT_EQ(sent, QStringList(2, select));
}

// A session that the server ended while the client was idle (an administrator, a failover): its last
// message answers the next statement while the server prepares it, and that runs on a new link, once:
// a write, and a select.
TEST_F(LostLink, StatementAfterTheServerEndedTheSessionRunsOnce) {
    const auto endTheSession = [this] {
        ado::Recordset pid;
        pid.Open(QStringLiteral("select pg_backend_pid()"), connection);
        later(0, QStringLiteral("select pg_terminate_backend(%1)").arg(pid.Fields(0).Value().toLongLong()))
            .join();
        sent.clear();
    };
    endTheSession();
    EXPECT_EQ(adotest::description([&] { connection.Execute(QStringLiteral("insert into t values (1)")); }),
              adotest::noFailure());
    EXPECT_EQ(sent.size(), 2);
    EXPECT_EQ(rows(), 1);

    endTheSession();
    ado::Recordset rs;
    EXPECT_EQ(adotest::description([&] { rs.Open(QStringLiteral("select a from t"), connection); }),
              adotest::noFailure());
    EXPECT_EQ(sent, QStringList(2, QStringLiteral("select a from t")));
    ASSERT_EQ(rs.RecordCount(), 1);
}

// A session that the server ends while a write runs: psqlODBC words the ended session as a general
// failure, which does not say whether the write was carried out, so it is reported, never repeated;
// the next statement runs on a new link.
TEST_F(LostLink, WriteOfASessionEndedWhileItRunsIsReportedNotRepeated) {
    std::thread terminator = later(
        700,
        QStringLiteral("select pg_terminate_backend(pid) from pg_stat_activity where query like 'insert%'"));
    const ado::Error failure =
        failureOf([&] { connection.Execute(QStringLiteral("insert into t select 1 from pg_sleep(2)")); });
    terminator.join();
    EXPECT_NE(failure.Description(), adotest::noFailure());
    EXPECT_EQ(sent.size(), 1);
    connection.Execute(QStringLiteral("insert into t values (2)"));
    EXPECT_EQ(rows(), 1);
}

// A session that dies while it works (its server process killed) may have carried the statement out:
// it is reported with the driver's message and not repeated; the next statement reopens the link.
TEST_F(LostLink, ActionStatementThatMayHaveRunIsReportedNotRepeated) {
    std::thread killer = killSessionAfter(700);
    sent.clear();
    const ado::Error failure =
        failureOf([&] { connection.Execute(QStringLiteral("insert into t select 1 from pg_sleep(2)")); });
    killer.join();
    EXPECT_EQ(failure.SqlState().left(2), QStringLiteral("08")) << failure.Description().toStdString();
    EXPECT_FALSE(failure.Description().isEmpty());
    EXPECT_EQ(sent.size(), 1);

    ASSERT_TRUE(server.waitUntilReady()); // the server recovers from the killed process
    connection.Execute(QStringLiteral("insert into t values (2)"));
    EXPECT_EQ(rows(), 1);
}

// A restart while streamed rows are being read: the next fetch meets the old link's last message,
// which says that nothing ran; but rows have gone out, so the query is not run again (the rows would
// come twice): it fails, and the next statement runs on a new link.
TEST_F(LostLink, StreamedRowsCutByARestartAreNotReadAgain) {
    QList<qint64> seen;
    const ado::Error failure = failureOf([&] {
        ado::Recordset().ForEachRow(QStringLiteral("select n from generate_series(1, 1000) as n order by n"),
                                    connection, {}, 10, [&](const ado::Recordset& rs) {
                                        seen.append(rs.Fields(0).Value().toLongLong());
                                        if (seen.size() == 1) {
                                            server.stop();
                                            server.start();
                                        }
                                    });
    });
    EXPECT_EQ(failure.Explanation(), QStringLiteral("读取期间与数据库的连接断开了，读取没有完成，请重试。"))
        << failure.Description().toStdString();
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_LT(seen.size(), 1000);
    for (qsizetype i = 0; i < seen.size(); ++i)
        ASSERT_EQ(seen[i], i + 1) << "a row came twice";
    connection.Execute(QStringLiteral("insert into t values (1)"));
    EXPECT_EQ(rows(), 1);
}

// While the server is down a statement fails within the login time-out, with the driver's message, and
// leaves the connection closed; once the server is back the connection opens again.
TEST_F(LostLink, StatementWhileTheServerIsDownFailsInBoundedTime) {
    server.stop();
    QElapsedTimer clock;
    clock.start();
    const ado::Error failure =
        failureOf([&] { connection.Execute(QStringLiteral("insert into t values (1)")); });
    EXPECT_LT(clock.elapsed(), 8000);
    EXPECT_TRUE(failure.Description().contains(QStringLiteral("127.0.0.1")) ||
                failure.Description().contains(QStringLiteral("connect"), Qt::CaseInsensitive))
        << failure.Description().toStdString();
    EXPECT_EQ(connection.State(), ado::adStateClosed);

    server.start();
    connection.Open();
    connection.Execute(QStringLiteral("insert into t values (1)"));
    EXPECT_EQ(rows(), 1);
}

// Failures of the statement itself never reopen the link.
TEST_F(LostLink, StatementFailuresOnASoundLinkAreNotRepeated) {
    const char* statements[] = {"insert into t values ('x')", "insert into nothing values (1)",
                                "this is no sql", "insert into t values (1 / 0)"};
    for (const char* statement : statements) {
        SCOPED_TRACE(statement);
        sent.clear();
        const ado::Error failure = failureOf([&] { connection.Execute(QString::fromUtf8(statement)); });
        EXPECT_FALSE(failure.SqlState().isEmpty());
        EXPECT_EQ(sent.size(), 1);
    }
    EXPECT_EQ(rows(), 0);
}

} // namespace
