// Photos through DbOper against the bare engine, on bitmap files of 1, 8 and 64 MiB.
//   BM_SaveImage: DbOper::SaveImage with a named file (the file's picture is checked, the row read,
//                 the bytes appended in 2,048-byte chunks and the row updated), against reading the
//                 file and updating the row with the bytes as one bound blob through the SQLite C API.
//   BM_OpenImage: DbOper::OpenImage into a named file, against selecting the blob through the C API
//                 and writing it to a file.
// Both run in every iteration on the same database; the counters give the reference's time, the
// ratio of the times and each one's peak memory growth (resident set, reset before each measured
// call) over the file size. glibc hands out blocks over 32 MiB as fresh, zero-filled mappings on
// every call, which makes the 64 MiB case dearer per byte on both sides; run with
// GLIBC_TUNABLES=glibc.malloc.mmap_threshold=268435456 to see the growth of the code itself.
#include "bench/BenchHome.h"
#include "bench/Measure.h"
#include "bench/RatioReporter.h"
#include "db/DbOper.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <functional>
#include <sqlite3.h>

namespace {

constexpr int64_t MiB = 1 << 20;
const QString Id = QStringLiteral("110101199001011234");
const QString RowSql = QStringLiteral("select 身份证号码, 照片 from 考生 where 身份证号码='%1'").arg(Id);
const QString PhotoSql = QStringLiteral("select 照片 from 考生 where 身份证号码='%1'").arg(Id);

using measure::peakGrowth;
using measure::seconds;

// A program folder whose database holds one candidate row, for DbOper and for the bare engine alike.
class Bench : public BenchHome {
public:
    Bench()
        : BenchHome("create table 考生 (身份证号码 nvarchar(255) not null primary key, 照片 image);"
                    "insert into 考生 (身份证号码) values ('110101199001011234');") {}

    // A 24-bit bitmap of noise, about `size` bytes.
    QString bitmap(int64_t size) {
        const int side = int(std::sqrt(double(size) / 3.0));
        QImage image(side, side, QImage::Format_RGB888);
        for (int y = 0; y < side; ++y)
            QRandomGenerator(uint(y)).fillRange(reinterpret_cast<quint32*>(image.scanLine(y)),
                                                image.bytesPerLine() / 4);
        const QString name = path(QStringLiteral("photo-%1.bmp").arg(size));
        image.save(name, "BMP");
        return name;
    }

    void referenceSave(const QString& fileName) {
        QFile file(fileName);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(engine(), "update 考生 set 照片 = ? where 身份证号码 = ?", -1, &statement,
                           nullptr);
        sqlite3_bind_blob64(statement, 1, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_STATIC);
        sqlite3_bind_text(statement, 2, "110101199001011234", -1, SQLITE_STATIC);
        if (sqlite3_step(statement) != SQLITE_DONE)
            std::fprintf(stderr, "reference update failed: %s\n", sqlite3_errmsg(engine()));
        sqlite3_finalize(statement);
    }

    void referenceOpen(const QString& fileName) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(engine(), "select 照片 from 考生 where 身份证号码 = ?", -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, "110101199001011234", -1, SQLITE_STATIC);
        if (sqlite3_step(statement) == SQLITE_ROW) {
            QFile file(fileName);
            file.open(QIODevice::WriteOnly);
            file.write(static_cast<const char*>(sqlite3_column_blob(statement, 0)),
                       sqlite3_column_bytes(statement, 0));
        }
        sqlite3_finalize(statement);
    }
};

struct Pair {
    std::function<void()> ours;
    std::function<void()> reference;
};

void compare(benchmark::State& state, const Pair& pair) {
    const double fileBytes = double(state.range(0));
    double ourTime = 0;
    double referenceTime = 0;
    const double ourPeak = double(peakGrowth(pair.ours));
    const double referencePeak = double(peakGrowth(pair.reference));
    for (auto _ : state) {
        const double ours = seconds(pair.ours);
        referenceTime += seconds(pair.reference);
        ourTime += ours;
        state.SetIterationTime(ours);
    }
    const double n = double(state.iterations());
    state.counters["sqlite_ms"] = referenceTime / n * 1e3;
    state.counters["ratio"] = ourTime / referenceTime;
    state.counters["peak_MiB"] = ourPeak / MiB;
    state.counters["peak_x_file"] = ourPeak / fileBytes;
    state.counters["sqlite_peak_x_file"] = referencePeak / fileBytes;
    state.SetBytesProcessed(int64_t(n * fileBytes));
}

Bench& bench() {
    static Bench instance;
    return instance;
}

void BM_SaveImage(benchmark::State& state) {
    Bench& b = bench();
    const QString photo = b.bitmap(state.range(0));
    compare(state, {[&] {
                        QString name = photo;
                        if (!b.db().SaveImage(RowSql, QStringLiteral("照片"), name, nullptr, false))
                            std::fprintf(stderr, "SaveImage failed\n");
                    },
                    [&] { b.referenceSave(photo); }});
    QFile::remove(photo);
}

void BM_OpenImage(benchmark::State& state) {
    Bench& b = bench();
    const QString photo = b.bitmap(state.range(0));
    b.referenceSave(photo);
    const QString ours = b.path(QStringLiteral("ours.bmp"));
    const QString reference = b.path(QStringLiteral("reference.bmp"));
    compare(state, {[&] {
                        QString name = ours;
                        if (!b.db().OpenImage(PhotoSql, QStringLiteral("照片"), name, nullptr, false))
                            std::fprintf(stderr, "OpenImage failed\n");
                    },
                    [&] { b.referenceOpen(reference); }});
    QFile::remove(photo);
}

BENCHMARK(BM_SaveImage)
    ->Arg(MiB)
    ->Arg(8 * MiB)
    ->Arg(64 * MiB)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenImage)
    ->Arg(MiB)
    ->Arg(8 * MiB)
    ->Arg(64 * MiB)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
