// Many candidates on one embedded database file: P writer processes, each with its own candidate row,
// each making N submissions with a photo of S bytes (20, 20 and 1 MiB by default; the arguments
// --writers=P --submissions=N --photo=S change them), all started at once.
//   BM_Client:  each submission as the application window sends it through DbOper (duplicate check,
//               the update of the form and the review reset, the photo stored from its file);
//   BM_Bare:    the same statements through the SQLite C API (the duplicate check, the update with
//               the flags as numbers, the photo as one bound blob), on a database file of its own made
//               the same way.
// Reports the submissions, the failures and the throughput of each, and the throughput's ratio.

#include "DemoHome.h"
#include "NumberOptions.h"
#include "RatioReporter.h"
#include "tests/common/SubmissionWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace {

int writers = 20;
int submissions = 20;
qint64 photoBytes = 1 << 20;

// The bare engine's version of testsupport::runSubmissions.
int runBareSubmissions(int writer, int count, qint64 bytes, QStringList* failures) {
    sqlite3* db = nullptr;
    const QByteArray path =
        QDir(qEnvironmentVariable("QINGLAN_HOME")).filePath(QStringLiteral("Model/exam.db")).toUtf8();
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        failures->append(QString::fromUtf8(sqlite3_errmsg(db)));
        sqlite3_close(db);
        return count;
    }
    sqlite3_busy_timeout(db, 60000);
    const QString id = testsupport::writerId(writer);
    int failed = 0;
    for (int s = 0; s < count; ++s) {
        const QStringList columns = testsupport::submissionColumns();
        QStringList values = testsupport::submissionValues(writer, s);
        QStringList assignments;
        for (qsizetype i = 0; i < columns.size(); ++i)
            assignments << u'[' + columns[i] + QStringLiteral("]=") +
                               (values[i] == QStringLiteral("False") ? QStringLiteral("0")
                                                                     : u'\'' + values[i] + u'\'');
        const QByteArray duplicates =
            QStringLiteral("select * from 考生 where 身份证号码='%1' and 身份证号码<>'%1'").arg(id).toUtf8();
        const QByteArray update = (QStringLiteral("update [考生] set ") + assignments.join(u',') +
                                   QStringLiteral(" where 身份证号码='") + id + u'\'')
                                      .toUtf8();
        const QByteArray photo = testsupport::writerPhoto(writer, s, bytes);
        sqlite3_stmt* save = nullptr;
        bool ok = sqlite3_exec(db, duplicates.constData(), nullptr, nullptr, nullptr) == SQLITE_OK &&
                  sqlite3_exec(db, update.constData(), nullptr, nullptr, nullptr) == SQLITE_OK &&
                  sqlite3_prepare_v2(db, "update 考生 set 照片 = ? where 身份证号码 = ?", -1, &save,
                                     nullptr) == SQLITE_OK;
        if (ok) {
            const QByteArray key = id.toUtf8();
            sqlite3_bind_blob64(save, 1, photo.constData(), sqlite3_uint64(photo.size()), SQLITE_STATIC);
            sqlite3_bind_text(save, 2, key.constData(), -1, SQLITE_STATIC);
            ok = sqlite3_step(save) == SQLITE_DONE;
        }
        sqlite3_finalize(save);
        if (!ok) {
            ++failed;
            failures->append(QString::fromUtf8(sqlite3_errmsg(db)));
        }
    }
    sqlite3_close(db);
    return failed;
}

// A child: one writer's submissions, then "failures F" and each failure's description on standard output.
int writerMain(const char* kind, int writer) {
    QStringList failures;
    const int failed = std::strcmp(kind, "bare") == 0
                           ? runBareSubmissions(writer, submissions, photoBytes, &failures)
                           : testsupport::runSubmissions(writer, submissions, photoBytes, &failures);
    std::printf("failures %d\n", failed);
    for (const QString& failure : failures)
        std::printf("%s\n", failure.toUtf8().constData());
    return 0;
}

// A demonstration folder with one candidate row per writer.
std::unique_ptr<DemoHome> preparedHome() {
    auto home = std::make_unique<DemoHome>();
    sqlite3* db = nullptr;
    sqlite3_open(QDir(home->dir.path()).filePath(QStringLiteral("Model/exam.db")).toUtf8().constData(), &db);
    for (int w = 0; w < writers; ++w) {
        const QByteArray insert = QStringLiteral("insert into 考生 (身份证号码) values ('%1')")
                                      .arg(testsupport::writerId(w))
                                      .toUtf8();
        home->ready =
            home->ready && sqlite3_exec(db, insert.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    sqlite3_close(db);
    return home;
}

void runWriters(benchmark::State& state, const char* kind) {
    const std::unique_ptr<DemoHome> home = preparedHome();
    if (!home->ready) {
        state.SkipWithError("qinglan-admin did not make the demonstration database");
        return;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QINGLAN_HOME"), home->dir.path());
    int failures = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<QProcess>> children;
        QElapsedTimer clock;
        clock.start();
        for (int w = 0; w < writers; ++w) {
            children.push_back(std::make_unique<QProcess>());
            children.back()->setProcessEnvironment(environment);
            children.back()->start(QCoreApplication::applicationFilePath(),
                                   {QStringLiteral("--writer"), QString::fromLatin1(kind), QString::number(w),
                                    QStringLiteral("--writers=%1").arg(writers),
                                    QStringLiteral("--submissions=%1").arg(submissions),
                                    QStringLiteral("--photo=%1").arg(photoBytes)});
        }
        QStringList reasons;
        for (auto& child : children) {
            child->waitForFinished(-1);
            const QList<QByteArray> lines = child->readAllStandardOutput().split('\n');
            if (lines.isEmpty() || !lines.first().startsWith("failures ")) {
                failures += submissions;
                continue;
            }
            failures += lines.first().mid(9).toInt();
            for (qsizetype i = 1; i < lines.size(); ++i)
                if (!lines[i].isEmpty())
                    reasons << QString::fromUtf8(lines[i]);
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        reasons.removeDuplicates();
        for (const QString& reason : reasons)
            std::fprintf(stderr, "%s failure: %s\n", kind, reason.toUtf8().constData());
    }
    const double total = double(writers) * submissions * double(state.iterations());
    state.counters["submissions"] = total;
    state.counters["failures"] = failures;
    state.counters["per_second"] = benchmark::Counter(total, benchmark::Counter::kIsRate);
}

void BM_Client(benchmark::State& state) {
    runWriters(state, "client");
}

void BM_Bare(benchmark::State& state) {
    runWriters(state, "bare");
}

BENCHMARK(BM_Client)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_Bare)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// Takes --writers=, --submissions= and --photo= out of the arguments.
void readSizes(int& argc, char** argv) {
    takeNumberOptions(argc, argv,
                      {{"--writers=", [](long long n) { writers = int(n); }},
                       {"--submissions=", [](long long n) { submissions = int(n); }},
                       {"--photo=", [](long long n) { photoBytes = n; }}});
}

} // namespace

int main(int argc, char** argv) {
    readSizes(argc, argv);
    if (argc > 3 && std::strcmp(argv[1], "--writer") == 0)
        return writerMain(argv[2], std::atoi(argv[3]));
    QCoreApplication app(argc, argv);
    return runBenchmarks(argc, argv, [](const RatioReporter& reporter) {
        // The same number of submissions each: the throughput ratio is the inverse of the time ratio.
        const double ratio =
            reporter.ratio("BM_Bare/iterations:1/manual_time", "BM_Client/iterations:1/manual_time");
        if (ratio > 0)
            std::printf("client / bare C API throughput, %d writers x %d submissions of %lld bytes: %.2f\n",
                        writers, submissions, static_cast<long long>(photoBytes), ratio);
    });
}
