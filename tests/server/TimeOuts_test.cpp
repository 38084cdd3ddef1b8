#include "tests/ado/EngineFixture.h"
#include "tests/common/PostgresServer.h"

#include "tests/common/TdsServer.h"

#include <QElapsedTimer>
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
