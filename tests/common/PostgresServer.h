#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace testsupport {

// A PostgreSQL server of the tests' own: a fresh cluster in a temporary folder, listening on a free
// port of 127.0.0.1 only (no Unix socket), reached through the psqlODBC driver with a password. It runs
// as an unprivileged user ("postgres", else "nobody") when the tests run as root, since the server
// refuses root; it gets SIGINT when the test program ends, also when it crashes, so that no server
// outlives its tests. Every failure to set it up throws std::runtime_error with the server's output:
// a test that needs it then fails, it is never skipped.
class PostgresServer {
public:
    PostgresServer();  // initdb and start
    ~PostgresServer(); // stop and remove the cluster
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    // The one server of this test program, started on first use and stopped by stopShared() (which
    // runs once the tests have run) or when the program ends.
    static PostgresServer& shared();
    static void stopShared();

    int port() const { return port_; }
    bool isRunning() const;
    void start();   // again on the same port and cluster
    void stop();    // fast shutdown: open sessions end
    void suspend(); // the server stops answering (SIGSTOP to the whole server), until resume()
    void resume();
    // Waits (up to 30 s) until the server accepts connections, e.g. after it recovered from a crash.
    bool waitUntilReady();

    // A new empty database; names are unique in this program.
    QString createDatabase();
    // The client's connection string for `database` through psqlODBC: Provider=MSDASQL.1 with the
    // driver's options set as the tests rely on (booleans as SQL_BIT, bytea as a long binary).
    QString connectionString(const QString& database) const;
    // The same attributes without the provider, for the SQL Server path's ODBC string.
    QString odbcAttributes(const QString& database) const;

private:
    void runSql(const QString& database, const QString& sql); // through psql, as the superuser
    void runTool(const QString& tool, const QStringList& arguments);
    QStringList asServerUser(const QString& program, const QStringList& arguments) const;
    QString log() const;

    QTemporaryDir dir_;
    QString dataDir_;
    QString password_;
    int port_ = 0;
    int databases_ = 0;
    std::unique_ptr<QProcess> server_;
};

} // namespace testsupport
