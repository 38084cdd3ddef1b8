// `qinglan-admin export` of many candidates against `sqlite3 -csv` of the same columns, each in a
// process of its own: wall time and peak memory (the child's ru_maxrss), runs interleaved.
//   bench_export [--admin PATH] [COUNT...]   (default 10000 100000; add 1000000 for a million)
// --admin runs another build of qinglan-admin on the project's side (an older one, for a before).
// For each count the benchmark database is made first: the demonstration database of `init-db --demo`
// with COUNT candidates more, every application column filled, one in two reviewed, one in four
// passed and seated. The bare side selects the 65 application columns and 审核, 通过, 理由, 考场编号,
// 座位号 in identity-number order; the project's side also works out each one's state and checks the
// passes, and guards and quotes every field. Both write their CSV into the same temporary folder.
#include "bench/ChildProcess.h"
#include "bench/DemoHome.h"
#include "registration/ApplicationForm.h"

#include <QDir>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

// COUNT candidates more in the database file, in one transaction.
bool addCandidates(const QString& file, qint64 count) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    QStringList columns;
    QStringList values;
    for (const QString& column : registration::applicationColumns()) {
        if (column == QStringLiteral("身份证号码"))
            continue;
        columns << column;
        values << QStringLiteral("'%1' || n").arg(column);
    }
    const QString sql =
        QStringLiteral("with recursive c(n) as (select 1 union all select n + 1 from c where n < %1) "
                       "insert into 考生 (身份证号码, 审核, 通过, 理由, 考场编号, 座位号, %2) "
                       "select '9' || substr('0000000000000000' || n, -17), n % 2 = 0, n % 4 = 0, "
                       "case when n % 4 = 2 then '照片不清晰' end, "
                       "case when n % 4 = 0 then 1 + n % 3 end, case when n % 4 = 0 then n end, %3 from c")
            .arg(count)
            .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
    const bool done = sqlite3_exec(db, "begin", nullptr, nullptr, nullptr) == SQLITE_OK &&
                      sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK &&
                      sqlite3_exec(db, "commit", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!done)
        std::fprintf(stderr, "bench_export: %s\n", sqlite3_errmsg(db));
    sqlite3_close(db);
    return done;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<qint64> counts;
    QString admin = QStringLiteral(QINGLAN_ADMIN);
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--admin" && i + 1 < argc)
            admin = QString::fromLocal8Bit(argv[++i]);
        else
            counts.push_back(QByteArray(argv[i]).toLongLong());
    }
    if (counts.empty())
        counts = {10000, 100000};
    constexpr int Runs = 3;
    const QString bareColumns = registration::applicationColumns().join(QStringLiteral(", ")) +
                                QStringLiteral(", 审核, 通过, 理由, 考场编号, 座位号");
    std::printf("%10s %12s %12s %12s %12s %8s\n", "candidates", "export s", "export MB", "sqlite3 s",
                "sqlite3 MB", "ratio");
    for (const qint64 count : counts) {
        DemoHome home;
        const QString database = QDir(home.dir.path()).filePath(QStringLiteral("Model/exam.db"));
        if (!home.ready || !addCandidates(database, count)) {
            std::fprintf(stderr, "bench_export: the benchmark database could not be made\n");
            return 1;
        }
        const QString csv = QDir(home.dir.path()).filePath(QStringLiteral("export.csv"));
        const QString log = QDir(home.dir.path()).filePath(QStringLiteral("out.txt"));
        std::vector<measure::ChildRun> project;
        std::vector<measure::ChildRun> bare;
        for (int run = 0; run < Runs; ++run) {
            project.push_back(measure::runChild(
                {admin, QStringLiteral("--home"), home.dir.path(), QStringLiteral("export"), csv}, log));
            bare.push_back(measure::runChild(
                {QStringLiteral("/usr/bin/sqlite3"), QStringLiteral("-csv"), database,
                 QStringLiteral("select %1 from 考生 order by 身份证号码").arg(bareColumns)},
                csv + QStringLiteral(".bare")));
            if (project.back().status != 0 || bare.back().status != 0) {
                std::fprintf(stderr, "bench_export: a run failed\n");
                return 1;
            }
        }
        const auto fastest = [](std::vector<measure::ChildRun>& runs) {
            return *std::min_element(
                runs.begin(), runs.end(),
                [](const measure::ChildRun& a, const measure::ChildRun& b) { return a.seconds < b.seconds; });
        };
        const auto peak = [](const std::vector<measure::ChildRun>& runs) {
            long most = 0;
            for (const measure::ChildRun& run : runs)
                most = std::max(most, run.peakKiB);
            return double(most) / 1024.0;
        };
        const measure::ChildRun ours = fastest(project);
        const measure::ChildRun theirs = fastest(bare);
        std::printf("%10lld %12.3f %12.1f %12.3f %12.1f %8.2f\n", static_cast<long long>(count), ours.seconds,
                    peak(project), theirs.seconds, peak(bare), ours.seconds / theirs.seconds);
    }
    return 0;
}
