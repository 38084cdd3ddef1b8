// `qinglan-admin tickets --room` for a room of 100 candidates, each with a 5 MB photo (a 1,290 × 1,290
// bitmap of noise, which no encoder shrinks), passed and seated with the department's key
// (Model/Office.pub installed), against a bare program that prints the same pages, each in a process
// of its own, interleaved over three runs: wall time per ticket and peak memory (the child's
// ru_maxrss).
//   bare: one select of the room's seated, passed candidates in seat order with their photos, stepped
//         a row at a time: each row's signature checked over its photo's SHA-256 (BareTicketRow), its
//         photo decoded and its page drawn with one QPainter on one QPrinter (BareTicketPage: the same
//         form, texts, dots, QR code and photo at 300 dots per inch).
//   bench_room_tickets [--admin PATH] [CANDIDATES]   (default 100)
// --admin runs another build of qinglan-admin (an older one, for a before).
#include "bench/BareTicketPage.h"
#include "bench/BareTicketRow.h"
#include "bench/ChildProcess.h"
#include "bench/DemoHome.h"
#include "office/Database.h"
#include "office/DecisionSigner.h"
#include "office/Review.h"
#include "office/Seating.h"
#include "office/SigningKey.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <sodium.h>
#include <sqlite3.h>
#include <vector>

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

// `count` candidates with `photo` and no decision yet, and room 1 with a seat for each.
bool addCandidates(const QString& file, int count, const QByteArray& photo) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    sqlite3_stmt* insert = nullptr;
    bool done = sqlite3_exec(db, "begin", nullptr, nullptr, nullptr) == SQLITE_OK &&
                sqlite3_prepare_v2(
                    db, "insert into 考生 (身份证号码, 姓名, 性别, 照片) values (?, '王小明', '男', ?)", -1,
                    &insert, nullptr) == SQLITE_OK;
    for (int seat = 1; done && seat <= count; ++seat) {
        const QByteArray id = QByteArray::number(110000000000000000LL + seat);
        sqlite3_bind_text(insert, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob64(insert, 2, photo.constData(), sqlite3_uint64(photo.size()), SQLITE_STATIC);
        done = sqlite3_step(insert) == SQLITE_DONE && sqlite3_reset(insert) == SQLITE_OK;
    }
    sqlite3_finalize(insert);
    const QByteArray seats =
        "update 考场 set 座位数 = max(座位数, " + QByteArray::number(count) + ") where 编号 = 1";
    done = done && sqlite3_exec(db, seats.constData(), nullptr, nullptr, nullptr) == SQLITE_OK &&
           sqlite3_exec(db, "commit", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!done)
        std::fprintf(stderr, "bench_room_tickets: %s\n", sqlite3_errmsg(db));
    sqlite3_close(db);
    return done;
}

// The department's key made by the tool (the secret in `keys`, Model/Office.pub in the program folder),
// and each of the `count` candidates passed and given his seat in room 1 by the office's own code.
bool passAndSeat(const QString& home, const QString& keys, int count) {
    const QString secret = QDir(keys).filePath(QStringLiteral("office.key"));
    QProcess keygen;
    keygen.start(QStringLiteral(QINGLAN_ADMIN), {QStringLiteral("--home"), home, QStringLiteral("keygen"),
                                                 QStringLiteral("--secret"), secret});
    if (!keygen.waitForFinished() || keygen.exitCode() != 0)
        return false;
    qputenv("QINGLAN_HOME", home.toUtf8());
    auto database = office::Database::open();
    const office::Result<office::SigningKey> key = office::SigningKey::read(secret);
    if (!database || !key)
        return false;
    const office::DecisionSigner signer(*key);
    for (int seat = 1; seat <= count; ++seat) {
        const QString id = QString::number(110000000000000000LL + seat);
        if (!office::Review(**database, signer).pass(id, std::nullopt) ||
            !office::Seating(**database, signer).assign(id, 1, seat)) {
            std::fprintf(stderr, "bench_room_tickets: candidate %s could not be passed and seated\n",
                         qPrintable(id));
            return false;
        }
    }
    return true;
}

// The bare program: the tickets of room 1 of the program folder `home` into the PDF file `pdf`.
int printBare(const QString& home, const QString& pdf) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QDir(home).filePath(QStringLiteral("Model/exam.db")).toUtf8().constData(), &db,
                        SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        sodium_init() < 0)
        return 1;
    QFile keyFile(QDir(home).filePath(QStringLiteral("Model/Office.pub")));
    const QByteArray publicKey = keyFile.open(QIODevice::ReadOnly)
                                     ? QByteArray::fromBase64(keyFile.readAll().trimmed())
                                     : QByteArray();
    const QString examDate = bare::parameter(db, "考试日期");
    const QString examTime = bare::parameter(db, "考试时间");
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(
            db,
            (QByteArrayLiteral("select ") + bare::TicketColumns +
             " from 考生 join 考场 on 考场.编号 = 考生.考场编号 where 考生.座位号 is not null and "
             "考生.审核 = 1 and 考生.通过 = 1 and 考生.考场编号 = 1 order by 考生.座位号")
                .constData(),
            -1, &rows, nullptr) != SQLITE_OK)
        return 1;
    const BareTicketPage page;
    QPrinter printer;
    BareTicketPage::setUp(printer, pdf);
    QPainter painter;
    bool done = painter.begin(&printer);
    for (bool first = true; done && sqlite3_step(rows) == SQLITE_ROW; first = false) {
        const std::optional<bare::Ticket> ticket = bare::ticketOfRow(rows, examDate, examTime, publicKey);
        const QImage photo = QImage::fromData(QByteArray::fromRawData(
            static_cast<const char*>(sqlite3_column_blob(rows, 9)), sqlite3_column_bytes(rows, 9)));
        done = ticket && (first || printer.newPage());
        if (done)
            page.paint(painter, ticket->labels, ticket->code, photo);
    }
    done = painter.end() && done;
    sqlite3_finalize(rows);
    sqlite3_close(db);
    return done ? 0 : 1;
}

struct Side {
    const char* name;
    QStringList command;
    std::vector<measure::ChildRun> runs;
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 4 && QByteArray(argv[1]) == "--bare") {
        QGuiApplication app(argc, argv);
        return printBare(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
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
    QTemporaryDir keys; // the department's, outside the program folder
    const QByteArray photo = noisePhoto();
    if (!home.ready ||
        !addCandidates(QDir(home.dir.path()).filePath(QStringLiteral("Model/exam.db")), count, photo) ||
        !passAndSeat(home.dir.path(), keys.path(), count)) {
        std::fprintf(stderr, "bench_room_tickets: the benchmark database could not be made\n");
        return 1;
    }
    const QString pdf = QDir(home.dir.path()).filePath(QStringLiteral("room.pdf"));
    const QString log = QDir(home.dir.path()).filePath(QStringLiteral("out.txt"));
    Side project{"tool",
                 {admin, QStringLiteral("--home"), home.dir.path(), QStringLiteral("tickets"),
                  QStringLiteral("--room"), QStringLiteral("1"), QStringLiteral("--pdf"), pdf},
                 {}};
    Side bare{"bare",
              {QCoreApplication::applicationFilePath(), QStringLiteral("--bare"), home.dir.path(), pdf},
              {}};
    std::printf("%d tickets, photos of %.1f MB\n%10s %6s %14s %10s\n", count, double(photo.size()) / 1e6,
                "run", "side", "ms per ticket", "peak MB");
    for (int run = 1; run <= 3; ++run) {
        // Interleaved, each side first in every other run.
        for (Side* side :
             run % 2 == 1 ? std::array<Side*, 2>{&project, &bare} : std::array<Side*, 2>{&bare, &project}) {
            const measure::ChildRun child = measure::runChild(side->command, log);
            if (child.status != 0) {
                std::fprintf(stderr, "bench_room_tickets: the %s side failed\n", side->name);
                return 1;
            }
            side->runs.push_back(child);
            std::printf("%10d %6s %14.1f %10.1f\n", run, side->name, child.seconds * 1000.0 / count,
                        double(child.peakKiB) / 1024.0);
        }
    }
    const auto fastest = [](const Side& side) {
        return std::min_element(side.runs.begin(), side.runs.end(),
                                [](const auto& a, const auto& b) { return a.seconds < b.seconds; })
            ->seconds;
    };
    std::printf("tool / bare per ticket (fastest runs): %.2f\n", fastest(project) / fastest(bare));
    return 0;
}
