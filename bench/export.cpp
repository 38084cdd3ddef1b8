// `qinglan-admin export` of many candidates against the engine's own command-line tool writing the same
// columns as CSV, each in a process of its own: wall time and peak memory (the child's ru_maxrss), runs
// interleaved.
//   bench_export [--admin PATH] [--embedded | --postgres] [COUNT...]   (default 10000 100000; add 1000000)
// --admin runs another build of qinglan-admin on the project's side (an older one, for a before). Both
// engines run unless one is named: the embedded one against `sqlite3 -csv`, and PostgreSQL (a server of
// the tests' own, reached through psqlODBC as a deployment is) against `psql` running `copy (select ...)
// to stdout with csv`. For each count the benchmark database is made first: the demonstration database of
// `init-db --demo` with COUNT candidates more, every application column filled, one in two reviewed, one
// in four passed and seated. The bare side selects the 65 application columns and 审核, 通过, 理由,
// 考场编号, 座位号 in identity-number order; the project's side also works out each one's state and checks
// the passes, and guards and quotes every field. Both write their CSV into the same temporary folder.
#include "bench/ChildProcess.h"
#include "bench/DemoHome.h"
#include "db/ado/Connection.h"
#include "db/ado/Error.h"
#include "registration/ApplicationForm.h"
#include "tests/common/PostgresServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace {

// The INSERT that adds COUNT candidates, numbered by `n` of `numbers` (a row source with a column n),
// with `idOf` making the identity number of n.
QString insertCandidates(const QString& numbers, const QString& idOf) {
    QStringList columns;
    QStringList values;
    for (const QString& column : registration::applicationColumns()) {
        if (column == QStringLiteral("身份证号码"))
            continue;
        columns << column;
        values << QStringLiteral("'%1' || n").arg(column);
    }
    return QStringLiteral(
               "insert into 考生 (身份证号码, 审核, 通过, 理由, 考场编号, 座位号, %1) "
               "select %2, n % 2 = 0, n % 4 = 0, "
               "case when n % 4 = 2 then '照片不清晰' end, "
               "case when n % 4 = 0 then 1 + n % 3 end, case when n % 4 = 0 then n end, %3 from %4")
        .arg(columns.join(QStringLiteral(", ")), idOf, values.join(QStringLiteral(", ")), numbers);
}

// COUNT candidates more in the database file, in one transaction.
bool addCandidates(const QString& file, qint64 count) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    const QString sql =
        QStringLiteral("with recursive c(n) as (select 1 union all select n + 1 from c where n < %1) ")
            .arg(count) +
        insertCandidates(QStringLiteral("c"), QStringLiteral("'9' || substr('0000000000000000' || n, -17)"));
    const bool done = sqlite3_exec(db, "begin", nullptr, nullptr, nullptr) == SQLITE_OK &&
                      sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK &&
                      sqlite3_exec(db, "commit", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!done)
        std::fprintf(stderr, "bench_export: %s\n", sqlite3_errmsg(db));
    sqlite3_close(db);
    return done;
}

// The project's side and the bare side of one count: each program with its arguments, writing its
// standard output into a file.
struct Side {
    QStringList argv;
    QString output;
};

// Runs both sides `Runs` times, in turn, and prints the fastest run of each and the highest peak.
bool compare(const char* engine, qint64 count, const Side& project, const Side& bare) {
    constexpr int Runs = 3;
    std::vector<measure::ChildRun> ours;
    std::vector<measure::ChildRun> theirs;
    for (int run = 0; run < Runs; ++run) {
        ours.push_back(measure::runChild(project.argv, project.output));
        theirs.push_back(measure::runChild(bare.argv, bare.output));
        if (ours.back().status != 0 || theirs.back().status != 0) {
            std::fprintf(stderr, "bench_export: a run failed\n");
            return false;
        }
    }
    const auto fastest = [](std::vector<measure::ChildRun>& runs) {
        return std::min_element(runs.begin(), runs.end(),
                                [](const measure::ChildRun& a, const measure::ChildRun& b) {
                                    return a.seconds < b.seconds;
                                })
            ->seconds;
    };
    const auto peak = [](const std::vector<measure::ChildRun>& runs) {
        long most = 0;
        for (const measure::ChildRun& run : runs)
            most = std::max(most, run.peakKiB);
        return double(most) / 1024.0;
    };
    const double a = fastest(ours);
    const double b = fastest(theirs);
    std::printf("%-10s %10lld %12.3f %12.1f %12.3f %12.1f %8.2f\n", engine, static_cast<long long>(count), a,
                peak(ours), b, peak(theirs), a / b);
    std::fflush(stdout);
    return true;
}

QString bareColumns() {
    return registration::applicationColumns().join(QStringLiteral(", ")) +
           QStringLiteral(", 审核, 通过, 理由, 考场编号, 座位号");
}

bool embeddedRun(const QString& admin, qint64 count) {
    DemoHome home;
    const QString database = QDir(home.dir.path()).filePath(QStringLiteral("Model/exam.db"));
    if (!home.ready || !addCandidates(database, count)) {
        std::fprintf(stderr, "bench_export: the benchmark database could not be made\n");
        return false;
    }
    const QString csv = QDir(home.dir.path()).filePath(QStringLiteral("export.csv"));
    return compare("embedded", count,
                   {{admin, QStringLiteral("--home"), home.dir.path(), QStringLiteral("export"), csv},
                    QDir(home.dir.path()).filePath(QStringLiteral("out.txt"))},
                   {{QStringLiteral("/usr/bin/sqlite3"), QStringLiteral("-csv"), database,
                     QStringLiteral("select %1 from 考生 order by 身份证号码").arg(bareColumns())},
                    csv + QStringLiteral(".bare")});
}

// qinglan-admin with `words` in the program folder `home`, `input` on its standard input.
bool adminSays(const QString& admin, const QString& home, const QStringList& words,
               const QByteArray& input = {}) {
    QProcess process;
    process.start(admin, QStringList{QStringLiteral("--home"), home} + words);
    process.write(input);
    process.closeWriteChannel();
    if (process.waitForFinished(600000) && process.exitStatus() == QProcess::NormalExit &&
        process.exitCode() == 0)
        return true;
    std::fprintf(stderr, "bench_export: qinglan-admin %s: %s\n", qPrintable(words.join(u' ')),
                 process.readAllStandardError().constData());
    return false;
}

bool postgresRun(testsupport::PostgresServer& server, const QString& admin, qint64 count) {
    QTemporaryDir home;
    const QString database = server.createDatabase();
    if (!adminSays(admin, home.path(),
                   {QStringLiteral("config"), QStringLiteral("--server"), server.clientServer(),
                    QStringLiteral("--login"), server.user(), QStringLiteral("--database"), database},
                   server.password().toUtf8() + '\n') ||
        !adminSays(admin, home.path(), {QStringLiteral("init-db"), QStringLiteral("--demo")}))
        return false;
    ado::Connection filling;
    filling.setConnectionString(server.connectionString(database));
    filling.setCommandTimeout(0); // a million rows take their time
    filling.Open();
    filling.Execute(insertCandidates(QStringLiteral("generate_series(1, %1) as n").arg(count),
                                     QStringLiteral("'9' || lpad(n::text, 17, '0')")));
    filling.Execute(QStringLiteral("vacuum analyze 考生"));
    const QString csv = QDir(home.path()).filePath(QStringLiteral("export.csv"));
    return compare("postgres", count,
                   {{admin, QStringLiteral("--home"), home.path(), QStringLiteral("export"), csv},
                    QDir(home.path()).filePath(QStringLiteral("out.txt"))},
                   {{testsupport::PostgresServer::programPath(QStringLiteral("psql")), QStringLiteral("-X"),
                     QStringLiteral("-q"), QStringLiteral("-h"), QStringLiteral("127.0.0.1"),
                     QStringLiteral("-p"), QString::number(server.port()), QStringLiteral("-U"),
                     server.user(), QStringLiteral("-d"), database, QStringLiteral("-c"),
                     QStringLiteral("copy (select %1 from 考生 order by 身份证号码) to stdout with csv")
                         .arg(bareColumns())},
                    csv + QStringLiteral(".bare")});
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::vector<qint64> counts;
    QString admin = QStringLiteral(QINGLAN_ADMIN);
    bool embedded = true;
    bool postgres = true;
    for (int i = 1; i < argc; ++i) {
        const QByteArray word(argv[i]);
        if (word == "--admin" && i + 1 < argc)
            admin = QString::fromLocal8Bit(argv[++i]);
        else if (word == "--embedded")
            postgres = false;
        else if (word == "--postgres")
            embedded = false;
        else
            counts.push_back(word.toLongLong());
    }
    if (counts.empty())
        counts = {10000, 100000};
    std::printf("%-10s %10s %12s %12s %12s %12s %8s\n", "engine", "candidates", "export s", "export MB",
                "bare s", "bare MB", "ratio");
    for (const qint64 count : counts)
        if (embedded && !embeddedRun(admin, count))
            return 1;
    if (!postgres)
        return 0;
    // The deployment's driver; the bare side's psql signs in with the server's password.
    qputenv("QINGLAN_ODBC_DRIVER", "PostgreSQL Unicode");
    try {
        testsupport::PostgresServer server;
        qputenv("PGPASSWORD", server.password().toUtf8());
        for (const qint64 count : counts)
            if (!postgresRun(server, admin, count))
                return 1;
    } catch (const std::runtime_error& failure) {
        std::fprintf(stderr, "bench_export: %s\n", failure.what());
        return 1;
    } catch (const ado::Error& failure) {
        std::fprintf(stderr, "bench_export: %s\n", qPrintable(failure.Description()));
        return 1;
    }
    return 0;
}
