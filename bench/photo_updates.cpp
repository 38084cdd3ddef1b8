// What the photos cost the office's updates on the embedded engine, where they live in 考生照片 apart
// from the rows of 考生记录:
// - `qinglan-admin assign --auto --key` seating N passed and signed candidates, each with a photo of
//   1.44 MB, in a process of its own: wall time, and the peak size of the write-ahead log (its file
//   sampled every 5 ms while the command runs; the log is emptied before); then for the first count
//   once more with no photo digest kept (as right after init-db moved the photos);
// - a seat and a pass (each signed) on a candidate with a 5 MB photo against the same on one without a
//   photo, interleaved in this process, the median of 15 of each.
//   bench_photo_updates [--admin PATH] [CANDIDATES ...]   (default 200 and 500)
// Each size needs its count × 1.44 MB of free disk space beside the temporary folder; a size that does
// not fit is left out. --admin runs another build of qinglan-admin for the seating (an older one, for a
// before).
#include "bench/ChildProcess.h"
#include "bench/DemoHome.h"
#include "bench/Measure.h"
#include "office/Database.h"
#include "office/DecisionSigner.h"
#include "office/Review.h"
#include "office/Seating.h"
#include "office/SigningKey.h"
#include "office/Transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStorageInfo>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <sqlite3.h>
#include <thread>
#include <vector>

namespace {

QByteArray noise(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(7);
    random.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    return bytes;
}

bool run(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    std::fprintf(stderr, "bench_photo_updates: %s\n", sqlite3_errmsg(db));
    return false;
}

// `count` passed candidates "P0", "P1", ... (with `photo` when it is not empty), and rooms of 30 seats
// for all of them, numbered from 100 on.
bool addCandidates(const QString& file, int count, const QByteArray& photo) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    sqlite3_stmt* insert = nullptr;
    sqlite3_stmt* room = nullptr;
    // Committed every 100 rows with the log kept small, so that a large count needs no more disk than
    // its photos.
    bool done =
        run(db, "pragma journal_size_limit = 67108864") && run(db, "begin") &&
        sqlite3_prepare_v2(db,
                           "insert into 考生 (身份证号码, 姓名, 性别, 应聘岗位, 试卷语言, 审核, 通过, 照片) "
                           "values (?, '王小明', '男', '科员', '汉文', 1, 1, ?)",
                           -1, &insert, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "insert into 考场 (编号, 考场号, 地点, 座位数) values (?, ?, '教学楼', 30)",
                           -1, &room, nullptr) == SQLITE_OK;
    for (int i = 0; done && i < count; ++i) {
        const QByteArray id = "P" + QByteArray::number(i);
        sqlite3_bind_text(insert, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
        if (photo.isEmpty())
            sqlite3_bind_null(insert, 2);
        else
            sqlite3_bind_blob64(insert, 2, photo.constData(), sqlite3_uint64(photo.size()), SQLITE_STATIC);
        done = sqlite3_step(insert) == SQLITE_DONE && sqlite3_reset(insert) == SQLITE_OK &&
               (i % 100 != 99 || (run(db, "commit") && run(db, "begin")));
    }
    for (int r = 0; done && r <= count / 30 + 1; ++r) {
        sqlite3_bind_int(room, 1, 100 + r);
        sqlite3_bind_int(room, 2, 100 + r);
        done = sqlite3_step(room) == SQLITE_DONE && sqlite3_reset(room) == SQLITE_OK;
    }
    if (!done)
        std::fprintf(stderr, "bench_photo_updates: %s\n", sqlite3_errmsg(db));
    sqlite3_finalize(insert);
    sqlite3_finalize(room);
    done = done && run(db, "commit") && run(db, "pragma wal_checkpoint(truncate)");
    sqlite3_close(db);
    return done;
}

// A program folder with the demonstration exam, and the department's key in a folder of its own.
struct SigningHome {
    DemoHome demo;
    QTemporaryDir keys;
    QString key;
    bool ready = false;

    explicit SigningHome(const QString& admin) : key(keys.filePath(QStringLiteral("office.key"))) {
        QProcess keygen;
        keygen.start(admin, {QStringLiteral("--home"), demo.dir.path(), QStringLiteral("keygen"),
                             QStringLiteral("--secret"), key});
        ready = demo.ready && keygen.waitForFinished() && keygen.exitCode() == 0;
        if (!ready)
            std::fprintf(stderr, "bench_photo_updates: %s\n", keygen.readAllStandardError().constData());
        qputenv("QINGLAN_HOME", demo.dir.path().toUtf8());
    }
    QString database() const { return QDir(demo.dir.path()).filePath(QStringLiteral("Model/exam.db")); }
};

// Signs the passes of candidates P0 to P`count - 1` with the department's key, as review --pass does.
bool signPasses(const QString& key, int count) {
    auto database = office::Database::open();
    auto signingKey = office::SigningKey::read(key);
    if (!database || !signingKey)
        return false;
    const office::DecisionSigner signer(std::move(signingKey.value()));
    ado::Connection& connection = database.value()->connection();
    office::Transaction transaction(connection);
    const office::DecisionSigner::Batch batch = signer.batch(connection);
    for (int i = 0; i < count; ++i)
        batch.sign(QStringLiteral("P%1").arg(i));
    transaction.commit();
    return true;
}

// `keptDigests`: the photos' digests kept, as the passes leave them; else none is, as in a database
// that init-db has just moved, and the command works each out from its photo.
void seatEveryone(const QString& admin, int count, bool keptDigests) {
    SigningHome home(admin);
    const double needed = count * 1.5e6 * 1.2;
    if (double(QStorageInfo(home.demo.dir.path()).bytesAvailable()) < needed) {
        std::printf("%8d  left out: %.0f MB of free disk space needed\n", count, needed / 1e6);
        return;
    }
    if (!home.ready || !addCandidates(home.database(), count, noise(1440000)) ||
        !signPasses(home.key, count)) {
        std::fprintf(stderr, "bench_photo_updates: the benchmark database could not be made\n");
        return;
    }
    if (!keptDigests) {
        sqlite3* db = nullptr;
        sqlite3_open(home.database().toUtf8().constData(), &db);
        run(db, "delete from 照片摘要");
        run(db, "pragma wal_checkpoint(truncate)");
        sqlite3_close(db);
    }
    const QString wal = home.database() + QStringLiteral("-wal");
    std::atomic<bool> running = true;
    qint64 peak = 0;
    std::thread sampler([&] {
        while (running) {
            peak = std::max(peak, QFileInfo(wal).size());
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    const measure::ChildRun child =
        measure::runChild({admin, QStringLiteral("--home"), home.demo.dir.path(), QStringLiteral("assign"),
                           QStringLiteral("--auto"), QStringLiteral("--key"), home.key},
                          QDir(home.demo.dir.path()).filePath(QStringLiteral("out.txt")));
    running = false;
    sampler.join();
    peak = std::max(peak, QFileInfo(wal).size());
    sqlite3* db = nullptr;
    sqlite3_stmt* seated = nullptr;
    sqlite3_open(home.database().toUtf8().constData(), &db);
    sqlite3_prepare_v2(db, "select count(*) from 考生 where 身份证号码 like 'P%' and 座位号 is not null", -1,
                       &seated, nullptr);
    const int seatedNow = sqlite3_step(seated) == SQLITE_ROW ? sqlite3_column_int(seated, 0) : -1;
    sqlite3_finalize(seated);
    sqlite3_close(db);
    std::printf("%8d %10.2f %14.1f %14.1f%s%s\n", seatedNow, child.seconds,
                child.seconds * 1e5 / count / 60.0, double(peak) / 1e6,
                keptDigests ? "" : "  (no digest kept before)",
                child.status == 0 ? "" : "  (the command failed)");
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A seat and a pass on P0, with a 5 MB photo, against the same on P1, without one.
void updatesOnOneRow(const QString& admin) {
    SigningHome home(admin);
    if (!home.ready || !addCandidates(home.database(), 1, noise(5000000))) {
        std::fprintf(stderr, "bench_photo_updates: the benchmark database could not be made\n");
        return;
    }
    {
        sqlite3* db = nullptr;
        sqlite3_open(home.database().toUtf8().constData(), &db);
        run(db, "insert into 考生 (身份证号码, 姓名, 性别, 应聘岗位, 试卷语言, 审核, 通过) "
                "values ('P1', '王小明', '男', '科员', '汉文', 1, 1)");
        sqlite3_close(db);
    }
    if (!signPasses(home.key, 2))
        return;
    auto database = office::Database::open();
    auto key = office::SigningKey::read(home.key);
    if (!database || !key)
        return;
    const office::DecisionSigner signer(std::move(key.value()));
    office::Seating seating(*database.value(), signer);
    office::Review review(*database.value(), signer);
    std::vector<double> seat[2], pass[2];
    for (int k = 0; k < 15; ++k) {
        for (int who = 0; who < 2; ++who) {
            const QString id = QStringLiteral("P%1").arg(who);
            seat[who].push_back(measure::seconds([&] { (void)seating.assign(id, 100 + who, 1 + k % 2); }));
            pass[who].push_back(measure::seconds([&] { (void)review.pass(id, std::nullopt); }));
        }
    }
    std::printf("%-8s %14s %14s %8s\n", "", "5 MB photo ms", "no photo ms", "ratio");
    std::printf("%-8s %14.2f %14.2f %8.2f\n", "seat", median(seat[0]) * 1e3, median(seat[1]) * 1e3,
                median(seat[0]) / median(seat[1]));
    std::printf("%-8s %14.2f %14.2f %8.2f\n", "pass", median(pass[0]) * 1e3, median(pass[1]) * 1e3,
                median(pass[0]) / median(pass[1]));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString admin = QStringLiteral(QINGLAN_ADMIN);
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--admin" && i + 1 < argc)
            admin = QString::fromLocal8Bit(argv[++i]);
        else
            counts.push_back(QByteArray(argv[i]).toInt());
    }
    if (counts.empty())
        counts = {200, 500};
    std::printf("assign --auto, photos of 1.44 MB\n%8s %10s %14s %14s\n", "seated", "seconds", "min per 100k",
                "peak WAL MB");
    for (const int count : counts)
        seatEveryone(admin, count, true);
    seatEveryone(admin, counts.front(), false);
    std::printf("\none candidate, median of 15\n");
    updatesOnOneRow(admin);
    return 0;
}
