// The candidate's print of his admission ticket, against a bare program that prints the same ticket to
// a PDF file with the same database work, each in a process of its own and interleaved:
//   project: the client's start-up (Startup::run), the ticket template and the stored photo decoded,
//            as the application window holds them; then each print is AdmissionTicket::print (the
//            query, the signature check over the row and its photo, PrintPictureBox, the 打印
//            update) to a PDF file;
//   bare:    QGuiApplication, the SQLite C API, the public key and the exam date read, the photo
//            decoded; then each print is one select of the row with its photo, the photo's SHA-256
//            and the Ed25519 check of the signed payload (libsodium), one QPrinter/QPainter PDF of the
//            same page (the form, the label texts, the dots, the QR code of libqrencode, the photo
//            scaled to 300 dots per inch of its box, as the project puts it on paper) and one UPDATE
//            of 打印.
// The candidate is passed and seated by qinglan-admin with the department's key, with a 5 MB JPEG
// photo of 2000 × 2600 pixels; Model/Office.pub is installed, so both sides verify the signature.
//   bench_ticket [PRINTS] [ROUNDS]   (default 20 prints in each process, 5 rounds)
// Prints each side's median time per print and its start-up (the child's wall time less its prints),
// and their ratios.
#include "app/AdmissionTicket.h"
#include "app/Runtime.h"
#include "app/Startup.h"
#include "bench/BareTicketPrinter.h"
#include "bench/ChildProcess.h"
#include "bench/DemoHome.h"
#include "db/DbOper.h"
#include "ticket/TicketTemplate.h"
#include "toolkit/ApplicationStart.h"
#include "toolkit/MessageBox.h"
#include "toolkit/PictureControl.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

const QString Candidate = QStringLiteral("150102199001011234");

// A camera's photo: 2000 × 2600 pixels of smooth colour with some noise, as a JPEG of about 5 MB.
QByteArray cameraJpeg() {
    QImage image(2000, 2600, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] =
                qRgb((x / 8 + int(random.bounded(48))) & 0xFF, (y / 10 + int(random.bounded(48))) & 0xFF,
                     ((x + y) / 20 + int(random.bounded(48))) & 0xFF);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 98);
    return bytes;
}

bool runAdmin(const QString& home, const QStringList& arguments) {
    QProcess admin;
    admin.start(QStringLiteral(QINGLAN_ADMIN), QStringList{QStringLiteral("--home"), home} + arguments);
    admin.closeWriteChannel();
    const bool done = admin.waitForFinished(120000) && admin.exitCode() == 0;
    if (!done)
        std::fprintf(stderr, "bench_ticket: qinglan-admin %s: %s\n", qPrintable(arguments.join(u' ')),
                     admin.readAllStandardError().constData());
    return done;
}

// The demonstration database with the candidate, his application and photo, passed and seated in
// room 1 with the department's key (kept in `keys`, outside the program folder).
bool prepareCandidate(const QString& home, const QString& keys, const QByteArray& photo) {
    const QString key = QDir(keys).filePath(QStringLiteral("office.key"));
    if (!runAdmin(home, {QStringLiteral("keygen"), QStringLiteral("--secret"), key}))
        return false;
    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;
    bool done =
        sqlite3_open(QDir(home).filePath(QStringLiteral("Model/exam.db")).toUtf8().constData(), &db) ==
            SQLITE_OK &&
        sqlite3_prepare_v2(db,
                           "insert into 考生 (身份证号码, 姓名, 性别, 民族, 试卷语言, 应聘岗位, 照片) "
                           "values (?, '王小明', '男', '蒙古族', '蒙古文', '综合管理岗', ?)",
                           -1, &insert, nullptr) == SQLITE_OK;
    if (done) {
        const QByteArray id = Candidate.toUtf8();
        sqlite3_bind_text(insert, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob64(insert, 2, photo.constData(), sqlite3_uint64(photo.size()), SQLITE_STATIC);
        done = sqlite3_step(insert) == SQLITE_DONE;
    }
    if (!done)
        std::fprintf(stderr, "bench_ticket: %s\n", sqlite3_errmsg(db));
    sqlite3_finalize(insert);
    sqlite3_close(db);
    return done &&
           runAdmin(home, {QStringLiteral("review"), Candidate, QStringLiteral("--pass"),
                           QStringLiteral("--key"), key}) &&
           runAdmin(home, {QStringLiteral("assign"), Candidate, QStringLiteral("1"), QStringLiteral("3"),
                           QStringLiteral("--key"), key});
}

// Counts the boxes the project's side would show; a print that shows one is no print.
class CountedBoxes : public toolkit::MessageBoxHook {
public:
    toolkit::MsgAnswer answer(const toolkit::MessageRecord& box) override {
        std::fprintf(stderr, "bench_ticket: the client said %s\n", qPrintable(box.text));
        ++count;
        return toolkit::MsgAnswer::Ok;
    }
    int count = 0;
};

// Writes the start-up's and each print's milliseconds, one a line, to standard output.
void report(double startup, const std::vector<double>& prints) {
    std::printf("%.3f\n", startup);
    for (double ms : prints)
        std::printf("%.3f\n", ms);
}

double elapsedMs(const QElapsedTimer& timer) {
    return double(timer.nsecsElapsed()) / 1e6;
}

int projectSide(int argc, char** argv, const QString& home, int prints) {
    QElapsedTimer timer;
    timer.start();
    qputenv("QINGLAN_HOME", home.toUtf8());
    qputenv("QINGLAN_PRINTER", ("pdf:" + QDir(home).filePath(QStringLiteral("project.pdf"))).toUtf8());
    QApplication app(argc, argv);
    toolkit::prepareApplication(QStringLiteral("qinglan"));
    CountedBoxes boxes;
    toolkit::setMessageBoxHook(&boxes);
    if (app::Startup::run() != app::Startup::Outcome::Ready)
        return 1;
    QWidget window;
    window.resize(599, 482);
    ticket::TicketTemplate ticket(&window);
    toolkit::PictureControl image1(&window);
    if (!app::Runtime::db().ShowImage(
            app::Runtime::db().QueryR(
                QStringLiteral("select 照片 from 考生 where 身份证号码 = '") + Candidate + u'\'', false),
            QStringLiteral("照片"), image1, false))
        return 1;
    const double startup = elapsedMs(timer);

    std::vector<double> times;
    for (int i = 0; i < prints; ++i) {
        timer.restart();
        app::AdmissionTicket::print(ticket, app::Runtime::db(), Candidate, app::Runtime::ExamDate,
                                    app::Runtime::ExamTime, image1.Picture(), nullptr);
        times.push_back(elapsedMs(timer));
    }
    if (boxes.count > 0)
        return 1;
    report(startup, times);
    return 0;
}

int bareSide(int argc, char** argv, const QString& home, int prints) {
    QElapsedTimer timer;
    timer.start();
    QGuiApplication app(argc, argv);
    BarePrinter bare(Candidate);
    if (!bare.open(home))
        return 1;
    const double startup = elapsedMs(timer);
    std::vector<double> times;
    for (int i = 0; i < prints; ++i) {
        timer.restart();
        if (!bare.print())
            return 1;
        times.push_back(elapsedMs(timer));
    }
    report(startup, times);
    return 0;
}

struct Side {
    const char* name;
    std::vector<double> prints;   // every print of every run, ms
    std::vector<double> startups; // each run's wall time less its prints, ms
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Runs one side's process once and adds what it measured; false when it failed.
bool runSide(Side& side, const QString& self, const QString& home, int prints) {
    const QString out = QDir(home).filePath(QStringLiteral("times.txt"));
    const measure::ChildRun run = measure::runChild(
        {self, QStringLiteral("--side"), QString::fromLatin1(side.name), home, QString::number(prints)}, out);
    QFile file(out);
    if (run.status != 0 || !file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "bench_ticket: the %s side failed\n", side.name);
        return false;
    }
    const QList<QByteArray> lines = file.readAll().split('\n');
    double printed = 0;
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (!lines[i].isEmpty()) {
            side.prints.push_back(lines[i].toDouble());
            printed += lines[i].toDouble();
        }
    side.startups.push_back(run.seconds * 1000.0 - printed);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 5 && QByteArray(argv[1]) == "--side") {
        const QString home = QString::fromLocal8Bit(argv[3]);
        const int prints = QByteArray(argv[4]).toInt();
        return QByteArray(argv[2]) == "project" ? projectSide(argc, argv, home, prints)
                                                : bareSide(argc, argv, home, prints);
    }
    const int prints = argc > 1 ? QByteArray(argv[1]).toInt() : 20;
    const int rounds = argc > 2 ? QByteArray(argv[2]).toInt() : 5;
    QGuiApplication app(argc, argv);
    DemoHome home;
    QTemporaryDir keys;
    const QByteArray photo = cameraJpeg();
    if (!home.ready || !prepareCandidate(home.dir.path(), keys.path(), photo)) {
        std::fprintf(stderr, "bench_ticket: the benchmark database could not be made\n");
        return 1;
    }
    const QString self = QCoreApplication::applicationFilePath();
    Side project{"project", {}, {}};
    Side bare{"bare", {}, {}};
    for (int round = 0; round < rounds; ++round) {
        // Interleaved, each side first in every other round.
        Side& first = round % 2 == 0 ? project : bare;
        Side& second = round % 2 == 0 ? bare : project;
        if (!runSide(first, self, home.dir.path(), prints) || !runSide(second, self, home.dir.path(), prints))
            return 1;
    }
    std::printf("photo %.1f MB; %d rounds of %d prints in each process\n", double(photo.size()) / 1e6, rounds,
                prints);
    std::printf("%10s %16s %16s\n", "", "ms per print", "start-up ms");
    for (const Side* side : {&project, &bare})
        std::printf("%10s %16.1f %16.1f\n", side->name, median(side->prints), median(side->startups));
    std::printf("ticket / bare QPrinter PDF: %.2f per print, %.2f start-up\n",
                median(project.prints) / median(bare.prints),
                median(project.startups) / median(bare.startups));
    return 0;
}
