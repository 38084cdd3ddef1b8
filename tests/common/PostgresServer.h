#pragma once

#include <QByteArray>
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
    // initdb and start; at most `maxConnections` sessions at once (the server's max_connections)
    explicit PostgresServer(int maxConnections = 50);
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
    void suspend(); // the server stops answering (SIGSTOP to every process of it), until resume()
    void resume();
    // Waits (up to 30 s) until the server accepts connections, e.g. after it recovered from a crash.
    bool waitUntilReady();

    // A new empty database; names are unique in this program.
    QString createDatabase();
    // The client's connection string for `database`, as the client makes it from the Model/Config.ini
    // that `qinglan-admin config --server 127.0.0.1,PORT` writes: Provider=SQLOLEDB.1 with the driver of
    // the setting QINGLAN_ODBC_DRIVER (ClientDriver sets it to psqlODBC), the driver's default options.
    QString clientConnectionString(const QString& database) const;
    // The same for another login of the server.
    QString clientConnectionString(const QString& database, const QString& user,
                                   const QString& password) const;
    QString clientServer() const; // "127.0.0.1,PORT", the --server of the configuration
    QString user() const;         // the superuser and its password
    QString password() const { return password_; }
    // A connection string through psqlODBC with Provider=MSDASQL.1 and options of its own (booleans as
    // SQL_BIT, statements prepared by the driver), for the tests of the provider that are not about
    // the deployment's connection.
    QString connectionString(const QString& database) const;
    // The same attributes without the provider, for the SQL Server path's ODBC string.
    QString odbcAttributes(const QString& database) const;
    static QString programPath(const QString& program); // one of the server's programs ("psql")

private:
    void runSql(const QString& database, const QString& sql); // through psql, as the superuser
    void runTool(const QString& tool, const QStringList& arguments);
    QStringList asServerUser(const QString& program, const QStringList& arguments) const;
    QString log() const;

    void signalEveryProcess(int signal); // the postmaster and its children

    QTemporaryDir dir_;
    QString dataDir_;
    QString password_;
    int maxConnections_ = 50;
    int port_ = 0;
    int databases_ = 0;
    std::unique_ptr<QProcess> server_;
};

// The setting QINGLAN_ODBC_DRIVER as a deployment on PostgreSQL sets it ("PostgreSQL Unicode"), for
// as long as it lives; the setting as it was afterwards.
class ClientDriver {
public:
    ClientDriver();
    ~ClientDriver();
    ClientDriver(const ClientDriver&) = delete;
    ClientDriver& operator=(const ClientDriver&) = delete;

private:
    QByteArray saved_;
    bool wasSet_ = false;
};

} // namespace testsupport
