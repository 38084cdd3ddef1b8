#include "tests/ado/EngineFixture.h"
#include "tests/common/PostgresServer.h"

#include <QElapsedTimer>
#include <arpa/inet.h>
#include <future>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// The waits that hold: the login against a server that accepts the connection and never answers, and
// a statement that the server does not answer within the command time-out.
namespace {

using adotest::failureOf;

// A loopback port whose connections the kernel accepts (the listen backlog) but nobody ever reads or
// answers.
class SilentListener {
public:
    SilentListener() : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        const bool ok =
            fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
            ::listen(fd_, 16) == 0 && ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0;
        port_ = ok ? ntohs(address.sin_port) : 0;
    }
    ~SilentListener() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    int port() const { return port_; }

private:
    int fd_;
    int port_ = 0;
};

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
// time-out, with their own message. Both run at once: each waits its 5 seconds.
TEST(TimeOuts, LoginToASilentServerGivesUpAfterTheTimeOut) {
    testsupport::TempHome home;
    SilentListener listener;
    ASSERT_NE(listener.port(), 0);
    const QString port = QString::number(listener.port());
    auto freeTds = std::async(std::launch::async, [&] {
        return openWithin(QStringLiteral("Provider=SQLOLEDB.1;Password=pw;User ID=sa;Initial Catalog=Qinglan;"
                                         "Data Source=127.0.0.1,") +
                              port,
                          5);
    });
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

} // namespace
