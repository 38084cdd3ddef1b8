#include "tests/common/PostgresServer.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QThread>
#include <arpa/inet.h>
#include <csignal>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <pwd.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

namespace {

const QString binaries = QStringLiteral("/usr/lib/postgresql/15/bin/");
const QString superuser = QStringLiteral("qinglan");

[[noreturn]] void fail(const QString& what) {
    throw std::runtime_error(what.toStdString());
}

// A loopback port that nothing listens on right now. Another program may take it before the server
// does; start() then tries another one.
int freePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        fail(QStringLiteral("no free loopback port"));
    ::close(fd);
    return ntohs(address.sin_port);
}

// The user the server runs as: ourselves, or an unprivileged one when we are root.
const passwd* serverUser() {
    if (::geteuid() != 0)
        return nullptr;
    for (const char* name : {"postgres", "nobody"})
        if (const passwd* user = ::getpwnam(name))
            return user;
    fail(QStringLiteral("running as root, and neither the user postgres nor nobody exists"));
}

QString randomPassword() {
    QString password;
    for (int i = 0; i < 24; ++i)
        password += QChar(u'a' + QRandomGenerator::global()->bounded(26));
    return password;
}

} // namespace

PostgresServer::PostgresServer(int maxConnections)
    : dataDir_(dir_.path() + QStringLiteral("/data")), password_(randomPassword()),
      maxConnections_(maxConnections) {
    if (!dir_.isValid())
        fail(QStringLiteral("no temporary folder for the server"));
    const QString passwordFile = dir_.path() + QStringLiteral("/password");
    QFile file(passwordFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(password_.toUtf8() + '\n') < 0)
        fail(QStringLiteral("cannot write ") + passwordFile);
    file.close();
    if (const passwd* user = serverUser()) {
        for (const QString& path : {dir_.path(), passwordFile})
            if (::chown(QFile::encodeName(path).constData(), user->pw_uid, user->pw_gid) != 0)
                fail(QStringLiteral("cannot hand ") + path + QStringLiteral(" to the server's user"));
    }
    runTool(QStringLiteral("initdb"),
            {QStringLiteral("-D"), dataDir_, QStringLiteral("-U"), superuser, QStringLiteral("--pwfile"),
             passwordFile, QStringLiteral("--auth=scram-sha-256"), QStringLiteral("-E"),
             QStringLiteral("UTF8"), QStringLiteral("--locale=C.UTF-8"), QStringLiteral("--no-sync"),
             QStringLiteral("--no-instructions")});
    QFile::remove(passwordFile);
    start();
}

PostgresServer::~PostgresServer() {
    try {
        resume();
        stop();
    } catch (...) {
    }
}

namespace {
std::unique_ptr<PostgresServer>& sharedInstance() {
    static std::unique_ptr<PostgresServer> instance;
    return instance;
}
} // namespace

namespace {

// Stops the shared server once the tests have run, before the program's objects go.
class SharedServerEnvironment : public ::testing::Environment {
public:
    void TearDown() override { PostgresServer::stopShared(); }
};

} // namespace

PostgresServer& PostgresServer::shared() {
    std::unique_ptr<PostgresServer>& instance = sharedInstance();
    if (!instance) {
        static const bool stoppedAfterTheTests =
            (::testing::AddGlobalTestEnvironment(new SharedServerEnvironment), true);
        Q_UNUSED(stoppedAfterTheTests);
        instance = std::make_unique<PostgresServer>();
    }
    if (!instance->isRunning())
        instance->start();
    return *instance;
}

void PostgresServer::stopShared() {
    sharedInstance().reset();
}

QStringList PostgresServer::asServerUser(const QString& program, const QStringList& arguments) const {
    // setpriv also makes the child receive SIGINT (fast shutdown) when this program ends.
    QStringList command{QStringLiteral("--pdeathsig=INT")};
    if (const passwd* user = serverUser())
        command << QStringLiteral("--reuid=%1").arg(user->pw_uid)
                << QStringLiteral("--regid=%1").arg(user->pw_gid) << QStringLiteral("--clear-groups");
    command << binaries + program;
    return command + arguments;
}

void PostgresServer::runTool(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.setWorkingDirectory(dir_.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("setpriv"), asServerUser(tool, arguments));
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        fail(tool + QStringLiteral(" failed: ") + process.errorString() + u'\n' +
             QString::fromLocal8Bit(process.readAll()));
}

bool PostgresServer::isRunning() const {
    return server_ && server_->state() != QProcess::NotRunning;
}

void PostgresServer::start() {
    if (isRunning())
        return;
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (port_ == 0 || attempt > 0)
            port_ = freePort();
        server_ = std::make_unique<QProcess>();
        server_->setWorkingDirectory(dir_.path());
        server_->setStandardOutputFile(dir_.path() + QStringLiteral("/server.log"), QIODevice::Append);
        server_->setStandardErrorFile(dir_.path() + QStringLiteral("/server.log"), QIODevice::Append);
        // Its own process group, so that suspend() reaches the server's every process.
        server_->setChildProcessModifier([] { ::setsid(); });
        server_->start(QStringLiteral("setpriv"),
                       asServerUser(QStringLiteral("postgres"),
                                    {QStringLiteral("-D"), dataDir_, QStringLiteral("-c"),
                                     QStringLiteral("listen_addresses=127.0.0.1"), QStringLiteral("-c"),
                                     QStringLiteral("port=%1").arg(port_), QStringLiteral("-c"),
                                     QStringLiteral("unix_socket_directories="), QStringLiteral("-c"),
                                     QStringLiteral("fsync=off"), QStringLiteral("-c"),
                                     QStringLiteral("max_connections=%1").arg(maxConnections_)}));
        if (!server_->waitForStarted(10000))
            fail(QStringLiteral("cannot start the server: ") + server_->errorString());
        if (waitUntilReady())
            return;
        if (isRunning())
            break; // up but not answering: no point in another port
    }
    const QString output = log();
    stop();
    fail(QStringLiteral("the PostgreSQL server did not start:\n") + output);
}

bool PostgresServer::waitUntilReady() {
    for (int waited = 0; waited < 30000 && isRunning(); waited += 100) {
        QProcess ready;
        ready.start(binaries + QStringLiteral("pg_isready"),
                    {QStringLiteral("-q"), QStringLiteral("-h"), QStringLiteral("127.0.0.1"),
                     QStringLiteral("-p"), QString::number(port_), QStringLiteral("-t"),
                     QStringLiteral("2")});
        if (ready.waitForFinished(5000) && ready.exitStatus() == QProcess::NormalExit &&
            ready.exitCode() == 0)
            return true;
        QThread::msleep(100);
    }
    return false;
}

void PostgresServer::stop() {
    if (!server_)
        return;
    if (isRunning()) {
        ::kill(static_cast<pid_t>(server_->processId()), SIGINT);
        if (!server_->waitForFinished(30000)) {
            server_->kill();
            server_->waitForFinished(5000);
        }
    }
    server_.reset();
}

void PostgresServer::signalEveryProcess(int signal) {
    if (!isRunning())
        return;
    // The server's processes put themselves into process groups of their own: each is signalled. The
    // one started is setpriv, which became the postmaster; the sessions and helpers are its children.
    const auto postmaster = static_cast<pid_t>(server_->processId());
    ::kill(postmaster, signal);
    const QStringList tasks =
        QDir(QStringLiteral("/proc/%1/task").arg(postmaster)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& task : tasks) {
        QFile children(QStringLiteral("/proc/%1/task/%2/children").arg(postmaster).arg(task));
        if (!children.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& child : children.readAll().split(' '))
            if (const int pid = child.trimmed().toInt(); pid > 0)
                ::kill(pid, signal);
    }
}

void PostgresServer::suspend() {
    signalEveryProcess(SIGSTOP);
}

void PostgresServer::resume() {
    signalEveryProcess(SIGCONT);
}

QString PostgresServer::log() const {
    QFile file(dir_.path() + QStringLiteral("/server.log"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

QString PostgresServer::odbcAttributes(const QString& database) const {
    return QStringLiteral("Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=%1;Database=%2;UID=%3;PWD=%4;"
                          "BoolsAsChar=0;ByteaAsLongVarBinary=1;UseServerSidePrepare=0;")
        .arg(port_)
        .arg(database, superuser, password_);
}

QString PostgresServer::clientServer() const {
    return QStringLiteral("127.0.0.1,%1").arg(port_);
}

QString PostgresServer::user() const {
    return superuser;
}

QString PostgresServer::clientConnectionString(const QString& database) const {
    return clientConnectionString(database, superuser, password_);
}

QString PostgresServer::clientConnectionString(const QString& database, const QString& user,
                                               const QString& password) const {
    return QStringLiteral("Provider=SQLOLEDB.1;Password=%1;Persist Security Info=True;User ID=%2;"
                          "Initial Catalog=%3;Data Source=%4")
        .arg(password, user, database, clientServer());
}

QString PostgresServer::connectionString(const QString& database) const {
    return QStringLiteral("Provider=MSDASQL.1;") + odbcAttributes(database);
}

void PostgresServer::runSql(const QString& database, const QString& sql) {
    QProcess psql;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PGPASSWORD"), password_);
    psql.setProcessEnvironment(environment);
    psql.setProcessChannelMode(QProcess::MergedChannels);
    psql.start(binaries + QStringLiteral("psql"),
               {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
                QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-h"), QStringLiteral("127.0.0.1"),
                QStringLiteral("-p"), QString::number(port_), QStringLiteral("-U"), superuser,
                QStringLiteral("-d"), database, QStringLiteral("-c"), sql});
    if (!psql.waitForFinished(30000) || psql.exitStatus() != QProcess::NormalExit || psql.exitCode() != 0)
        fail(QStringLiteral("psql failed on ") + sql + QStringLiteral(": ") +
             QString::fromLocal8Bit(psql.readAll()));
}

QString PostgresServer::programPath(const QString& program) {
    return binaries + program;
}

QString PostgresServer::createDatabase() {
    const QString name = QStringLiteral("test%1").arg(++databases_);
    runSql(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE %1 TEMPLATE template1").arg(name));
    return name;
}

ClientDriver::ClientDriver()
    : saved_(qgetenv("QINGLAN_ODBC_DRIVER")), wasSet_(qEnvironmentVariableIsSet("QINGLAN_ODBC_DRIVER")) {
    qputenv("QINGLAN_ODBC_DRIVER", "PostgreSQL Unicode");
}

ClientDriver::~ClientDriver() {
    if (wasSet_)
        qputenv("QINGLAN_ODBC_DRIVER", saved_);
    else
        qunsetenv("QINGLAN_ODBC_DRIVER");
}

} // namespace testsupport
