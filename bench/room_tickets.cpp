// `qinglan-admin tickets --room` for a room of 100 seated candidates, each with a 5 MB photo (a
// 1,290 × 1,290 bitmap of noise, which no encoder shrinks), in a process of its own: wall time per
// ticket and peak memory (the child's ru_maxrss) over three runs.
//   bench_room_tickets [--admin PATH] [CANDIDATES]   (default 100)
// --admin runs another build of qinglan-admin (an older one, for a before).
#include "bench/ChildProcess.h"
#include "bench/DemoHome.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

namespace {

QByteArray noisePhoto() {
    QImage image(1290, 1290, QImage::Format_RGB888);
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < image.width() * 3; ++x)
            line[x] = uchar(random.bounded(256));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// `count` passed candidates seated in room 1, each with `photo`.
bool seatCandidates(const QString& file, int count, const QByteArray& photo) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    sqlite3_stmt* insert = nullptr;
    bool done =
        sqlite3_exec(db, "begin", nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db,
                           "insert into 考生 (身份证号码, 姓名, 性别, 审核, 通过, 考场编号, 座位号, 照片) "
                           "values (?, '王小明', '男', 1, 1, 1, ?, ?)",
                           -1, &insert, nullptr) == SQLITE_OK;
    for (int seat = 1; done && seat <= count; ++seat) {
        const QByteArray id = QByteArray::number(110000000000000000LL + seat);
        sqlite3_bind_text(insert, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 2, seat);
        sqlite3_bind_blob64(insert, 3, photo.constData(), sqlite3_uint64(photo.size()), SQLITE_STATIC);
        done = sqlite3_step(insert) == SQLITE_DONE && sqlite3_reset(insert) == SQLITE_OK;
    }
    sqlite3_finalize(insert);
    done = done && sqlite3_exec(db, "commit", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!done)
        std::fprintf(stderr, "bench_room_tickets: %s\n", sqlite3_errmsg(db));
    sqlite3_close(db);
    return done;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QString admin = QStringLiteral(QINGLAN_ADMIN);
    int count = 100;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--admin" && i + 1 < argc)
            admin = QString::fromLocal8Bit(argv[++i]);
        else
            count = QByteArray(argv[i]).toInt();
    }
    DemoHome home;
    const QByteArray photo = noisePhoto();
    if (!home.ready ||
        !seatCandidates(QDir(home.dir.path()).filePath(QStringLiteral("Model/exam.db")), count, photo)) {
        std::fprintf(stderr, "bench_room_tickets: the benchmark database could not be made\n");
        return 1;
    }
    const QString pdf = QDir(home.dir.path()).filePath(QStringLiteral("room.pdf"));
    const QString log = QDir(home.dir.path()).filePath(QStringLiteral("out.txt"));
    std::printf("%d tickets, photos of %.1f MB\n%10s %14s %10s\n", count, double(photo.size()) / 1e6, "run",
                "ms per ticket", "peak MB");
    for (int run = 1; run <= 3; ++run) {
        const measure::ChildRun child =
            measure::runChild({admin, QStringLiteral("--home"), home.dir.path(), QStringLiteral("tickets"),
                               QStringLiteral("--room"), QStringLiteral("1"), QStringLiteral("--pdf"), pdf},
                              log);
        if (child.status != 0) {
            std::fprintf(stderr, "bench_room_tickets: the tool failed\n");
            return 1;
        }
        std::printf("%10d %14.1f %10.1f\n", run, child.seconds * 1000.0 / count,
                    double(child.peakKiB) / 1024.0);
    }
    return 0;
}
