// Candidates of a city against a network server: the tests' own PostgreSQL server, reached as a
// deployment reaches it (the client's connection string, psqlODBC's default options). N simulated
// candidates (1,000; --candidates=N) arrive evenly over a compressed hour (--hour=S seconds, 60 by
// default, so that a second stands for a minute). Each logs in as the login window does (his row, the
// throttle's count read and cleared, the form's row read), fills in the form for nine to eleven
// "minutes" without a statement, submits as the application window does (duplicate check, the form's
// update, the photo from a bitmap of --photo bytes, in one transaction) and closes the window.
//   BM_Released: the client as it is, releasing its session after one "minute" (1 s) without a
//                statement;
//   BM_Kept:     the reference, every window keeping its session while it is open;
//   BM_Burst:    every candidate at once, --workers (16) windows at a time, login and submission
//                without a pause: the submissions per second the server takes, and the bytes each
//                submission carries each way on its link (counted by the system, platform::TcpLink).
// Reports the peak and the mean number of the server's sessions (pg_stat_activity, sampled every 20 ms
// while the candidates come and go), the
// submissions per second and the failures of each, and the ratio of the two peaks.

#include "NumberOptions.h"
#include "RatioReporter.h"
#include "app/CandidateAccounts.h"
#include "app/CandidateSql.h"
#include "app/LoginThrottle.h"
#include "db/DbOper.h"
#include "db/ado/Connection.h"
#include "db/ado/Recordset.h"
#include "platform/TcpLink.h"
#include "tests/common/PostgresServer.h"
#include "tests/common/SubmissionWriter.h"
#include "toolkit/MessageBox.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

int candidates = 1000;
int hourSeconds = 60;
int workers = 16;
int photoWidth = 295; // a one-inch identity photo at 300 dpi, as a 24-bit bitmap: 366 KB
int photoHeight = 413;

std::unique_ptr<testsupport::PostgresServer> theServer; // made and stopped by main()
std::map<std::string, int> peaks;                       // by benchmark

testsupport::PostgresServer& server() {
    return *theServer;
}

QString numberOf(int candidate) {
    return QStringLiteral("11010119900101%1").arg(candidate, 4, 10, QLatin1Char('0'));
}

// A fresh database with the candidates' accounts, and the photo file every candidate submits.
struct Exam {
    Exam() {
        database = server().createDatabase();
        ado::Connection setUp;
        setUp.setConnectionString(server().clientConnectionString(database));
        setUp.Open();
        setUp.Execute(QStringLiteral(
            "create table 考生 (身份证号码 varchar(255) primary key, 登录密码 varchar(128), "
            "姓名 varchar(255), 性别 varchar(50), 民族 varchar(50), 户口所在地 varchar(255), 照片 bytea, "
            "审核 boolean not null default false, 通过 boolean not null default false, 理由 varchar(1000), "
            "打印 boolean not null default false)"));
        setUp.Execute(QStringLiteral("create table 登录尝试 (身份证号码 varchar(255) primary key, "
                                     "失败次数 int not null default 0, 最后失败时间 bigint)"));
        setUp.Execute(QStringLiteral("insert into 考生 (身份证号码, 登录密码) select '11010119900101' || "
                                     "lpad(n::text, 4, '0'), 'x' from generate_series(0, ?) n"),
                      {candidates - 1});
        QImage picture(photoWidth, photoHeight, QImage::Format_RGB32);
        for (int y = 0; y < photoHeight; ++y)
            for (int x = 0; x < photoWidth; ++x) // noise: nothing for the server to compress
                picture.setPixel(x, y, QRandomGenerator::global()->generate() | 0xFF000000u);
        photo = folder.filePath(QStringLiteral("photo.bmp"));
        picture.save(photo);
        photoBytes = QFileInfo(photo).size();
    }

    QTemporaryDir folder;
    QString database;
    QString photo;
    qint64 photoBytes = 0;
};

// The largest number of the database's sessions seen while it runs, itself left out.
class SessionSampler {
public:
    explicit SessionSampler(const QString& database)
        : thread_([this, database] {
              ado::Connection watch;
              watch.setConnectionString(server().clientConnectionString(database));
              watch.Open();
              while (!done_) {
                  ado::Recordset rs;
                  rs.Open(QStringLiteral("select count(*) from pg_stat_activity where datname = ? and "
                                         "pid <> pg_backend_pid()"),
                          watch, ado::adOpenDynamic, ado::adLockOptimistic, {database});
                  const int now = rs.Fields(0).Value().toInt();
                  peak_ = std::max(peak_.load(), now);
                  total_ += now;
                  ++samples_;
                  QThread::msleep(20);
              }
          }) {}
    ~SessionSampler() { stop(); }
    int stop() {
        done_ = true;
        if (thread_.joinable())
            thread_.join();
        return peak_;
    }
    double mean() const { return samples_ > 0 ? double(total_) / double(samples_) : 0.0; }

private:
    std::atomic<bool> done_{false};
    std::atomic<int> peak_{0};
    std::atomic<qint64> total_{0};
    std::atomic<qint64> samples_{0};
    std::thread thread_;
};

struct Outcome {
    std::atomic<int> submitted{0};
    std::atomic<int> failed{0};
    std::atomic<qint64> sent{0};     // on the links of measured submissions
    std::atomic<qint64> received{0}; // likewise
    std::atomic<int> measured{0};
    std::mutex mutex;
    QStringList reasons;

    void fail(const QString& reason) {
        ++failed;
        const std::lock_guard lock(mutex);
        if (!reasons.contains(reason))
            reasons.append(reason);
    }
};

// One candidate's window, from login to leaving, on the worker thread it was started on.
class Window {
public:
    Window(const Exam& exam, Outcome& outcome, int candidate, int idleRelease, bool measure)
        : exam_(exam), outcome_(outcome), number_(numberOf(candidate)), measure_(measure) {
        db_.Connection().setIdleRelease(idleRelease);
    }

    bool logIn() {
        if (!db_.OpenDataBaseSqlServer(server().clientServer(), server().user(), server().password(),
                                       exam_.database, false))
            return failed();
        if (app::CandidateAccounts(db_).find(number_, true).result !=
            app::CandidateAccounts::Lookup::Result::Found)
            return failed();
        const app::LoginThrottle throttle(db_);
        throttle.minutesToWait(number_);
        throttle.clear(number_);
        ado::RecordsetPtr row;
        if (!db_.Query(app::CandidateSql::select(QStringLiteral("*"), number_), row, false))
            return failed();
        return true;
    }

    void submit() {
        platform::TcpLink link;
        platform::TcpLink::Traffic before;
        ado::RecordsetPtr ports;
        if (measure_ &&
            db_.Query(QStringLiteral("select inet_client_port(), inet_server_port()"), ports, false)) {
            link =
                platform::TcpLink::find(ports->Fields(0).Value().toInt(), ports->Fields(1).Value().toInt());
            before = link.traffic();
        }
        ado::RecordsetPtr rs;
        const QStringList columns = testsupport::submissionColumns();
        const QStringList values = testsupport::submissionValues(0, 0);
        QString photo = exam_.photo;
        const bool ok =
            db_.BeginTrans(false) &&
            !db_.EqualRecord(QStringLiteral("考生"), QStringList{QStringLiteral("身份证号码")} + columns,
                             QStringList{number_} + values, {QStringLiteral("身份证号码")},
                             app::CandidateSql::numberIsNot(number_), rs, false) &&
            db_.EditUpdate(QStringLiteral("考生"), columns, values, app::CandidateSql::numberIs(number_), rs,
                           false) &&
            db_.SaveImage(app::CandidateSql::select(QStringLiteral("身份证号码,照片"), number_),
                          QStringLiteral("照片"), photo, nullptr, false) &&
            db_.CommitTrans(false);
        if (!ok) {
            db_.RollbackTrans(false);
            failed();
            return;
        }
        ++outcome_.submitted;
        const platform::TcpLink::Traffic after = link.traffic();
        if (link.isValid() && after.sent >= 0) {
            outcome_.sent += after.sent - before.sent;
            outcome_.received += after.received - before.received;
            ++outcome_.measured;
        }
    }

private:
    bool failed() {
        outcome_.fail(db_.LastFailure());
        return false;
    }

    const Exam& exam_;
    Outcome& outcome_;
    DbOper db_;
    QString number_;
    bool measure_;
};

// The worker threads, each with its event loop, on which the windows live.
class Workers {
public:
    explicit Workers(int count) {
        for (int i = 0; i < count; ++i) {
            threads_.push_back(std::make_unique<QThread>());
            contexts_.push_back(std::make_unique<QObject>());
            contexts_.back()->moveToThread(threads_.back().get());
            threads_.back()->start();
        }
    }
    ~Workers() {
        for (std::size_t i = 0; i < threads_.size(); ++i) {
            QMetaObject::invokeMethod(
                contexts_[i].get(), [context = contexts_[i].release()] { delete context; },
                Qt::BlockingQueuedConnection);
            threads_[i]->quit();
            threads_[i]->wait();
        }
    }
    // Runs `work` on worker `i` after `milliseconds`.
    void later(std::size_t i, int milliseconds, std::function<void()> work) {
        QObject* context = contexts_[i % contexts_.size()].get();
        QMetaObject::invokeMethod(context, [context, milliseconds, work = std::move(work)] {
            QTimer::singleShot(milliseconds, context, work);
        });
    }

private:
    std::vector<std::unique_ptr<QThread>> threads_;
    std::vector<std::unique_ptr<QObject>> contexts_;
};

struct RunShape {
    std::string name;
    int idleRelease = 0; // seconds; 0 keeps every session
    int spreadMs = 0;    // arrivals spread evenly over this time
    int fillMinMs = 0;   // the time a candidate fills in the form, from..
    int fillMaxMs = 0;   // ..to
    int threads = workers;
    bool measure = false; // count each submission's bytes on its link
};

void runCandidates(benchmark::State& state, const RunShape& shape) {
    const Exam exam;
    Outcome outcome;
    int peak = 0;
    double mean = 0;
    for (auto _ : state) {
        SessionSampler sampler(exam.database);
        std::atomic<int> left{candidates};
        QElapsedTimer clock;
        clock.start();
        {
            Workers pool(shape.threads);
            for (int c = 0; c < candidates; ++c) {
                const int arrival = int(qint64(shape.spreadMs) * c / candidates);
                const int fill =
                    shape.fillMinMs +
                    int(QRandomGenerator::global()->bounded(shape.fillMaxMs - shape.fillMinMs + 1));
                pool.later(std::size_t(c), arrival, [&exam, &outcome, &left, &pool, &shape, c, fill] {
                    auto window =
                        std::make_shared<Window>(exam, outcome, c, shape.idleRelease, shape.measure);
                    if (!window->logIn()) {
                        --left;
                        return;
                    }
                    if (fill == 0) { // at once: each worker's candidates one after the other
                        window->submit();
                        --left;
                        return;
                    }
                    pool.later(std::size_t(c), fill, [window, &left] {
                        window->submit();
                        --left;
                    });
                });
            }
            while (left > 0)
                QThread::msleep(20);
            state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        }
        peak = sampler.stop();
        mean = sampler.mean();
    }
    peaks[shape.name] = peak;
    state.counters["candidates"] = candidates;
    state.counters["peak_sessions"] = peak;
    state.counters["mean_sessions"] = mean;
    state.counters["failures"] = outcome.failed.load();
    state.counters["submissions_per_s"] =
        benchmark::Counter(outcome.submitted.load(), benchmark::Counter::kIsRate);
    if (outcome.measured > 0) {
        state.counters["photo_bytes"] = double(exam.photoBytes);
        state.counters["sent_per_photo"] = double(outcome.sent) / outcome.measured / double(exam.photoBytes);
        state.counters["received_per_photo"] =
            double(outcome.received) / outcome.measured / double(exam.photoBytes);
        state.counters["received_bytes"] = double(outcome.received) / outcome.measured;
    }
    for (const QString& reason : outcome.reasons)
        std::fprintf(stderr, "failure: %s\n", reason.toUtf8().constData());
}

RunShape paced(const char* name, int idleRelease) {
    RunShape shape;
    shape.name = name;
    shape.idleRelease = idleRelease;
    shape.spreadMs = hourSeconds * 1000;
    shape.fillMinMs = hourSeconds * 1000 * 9 / 60;
    shape.fillMaxMs = hourSeconds * 1000 * 11 / 60;
    return shape;
}

void BM_Released(benchmark::State& state) {
    runCandidates(state, paced("released", std::max(1, hourSeconds / 60)));
}

void BM_Kept(benchmark::State& state) {
    runCandidates(state, paced("kept", 0));
}

void BM_Burst(benchmark::State& state) {
    RunShape shape;
    shape.name = "burst";
    shape.measure = true;
    runCandidates(state, shape);
}

BENCHMARK(BM_Released)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_Kept)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_Burst)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// Takes --candidates=, --hour= and --workers= out of the arguments.
void readSizes(int& argc, char** argv) {
    takeNumberOptions(argc, argv,
                      {{"--candidates=", [](long long n) { candidates = int(n); }},
                       {"--hour=", [](long long n) { hourSeconds = int(n); }},
                       {"--workers=", [](long long n) { workers = int(n); }}});
}

} // namespace

int main(int argc, char** argv) {
    readSizes(argc, argv);
    qputenv("QINGLAN_ODBC_DRIVER", "PostgreSQL Unicode");
    QCoreApplication app(argc, argv);
    // Every operation reports through its result here; a box would have no thread to show on.
    struct NoBoxes : toolkit::MessageBoxHook {
        toolkit::MsgAnswer answer(const toolkit::MessageRecord&) override { return toolkit::MsgAnswer::Ok; }
    } noBoxes;
    toolkit::setMessageBoxHook(&noBoxes);
    theServer = std::make_unique<testsupport::PostgresServer>(400);
    const int status = runBenchmarks(argc, argv, [](const RatioReporter&) {
        const auto released = peaks.find("released");
        const auto kept = peaks.find("kept");
        if (released != peaks.end() && kept != peaks.end() && kept->second > 0)
            std::printf(
                "peak sessions, released after a minute / kept while the window is open: %d / %d = %.2f\n",
                released->second, kept->second, double(released->second) / kept->second);
    });
    theServer.reset();
    return status;
}
