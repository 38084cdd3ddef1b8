// Opening the application window for a candidate whose row holds a 5 MB photo (a bitmap, the form the
// client stores), against the same statements and widgets with the photo decoded from memory, on the
// embedded demonstration database made by qinglan-admin. Each iteration runs, one after the other:
//   the window:     a new frmMain for the candidate and its Load: the lists from 词典, the row with
//                   `select *`, the binding, the buttons and status line, the photo (the timed part);
//   the reference:  a new frmMain (the same widgets), the same statements through the same DbOper, the
//                   controls filled through the same binding, and the photo decoded from the bytes of
//                   the `select *` row with QImage::loadFromData;
//   through a file: the reference with the photo read as the window read it before: `select 照片`
//                   again through OpenImage, its temporary bitmap written and decoded back from disk.
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise. Prints the ratios of the
// medians (the three run interleaved, so that a busy machine weighs on all of them alike).

#include "DemoHome.h"
#include "Measure.h"
#include "RatioReporter.h"
#include "app/CandidateSql.h"
#include "app/FieldText.h"
#include "app/Runtime.h"
#include "app/Startup.h"
#include "app/frmMain.h"
#include "binding/FormSql.h"
#include "db/DbOper.h"
#include "toolkit/ControlArray.h"
#include "toolkit/PictureControl.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QRegularExpression>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

const QString Id = QStringLiteral("110101199001011234");
const QString Photo = QStringLiteral("照片");

// A bitmap of about 5 MB: 1292 × 1292 pixels of 24 bits, smooth colour with some noise.
QByteArray photoBytes() {
    QImage image(1292, 1292, QImage::Format_RGB888);
    quint32 noise = 7;
    for (int y = 0; y < image.height(); ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            noise = noise * 1664525u + 1013904223u;
            line[3 * x] = uchar(x / 6 + (noise >> 28));
            line[3 * x + 1] = uchar(y / 6);
            line[3 * x + 2] = uchar((x + y) / 12);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// The demonstration database with one more candidate, whose row holds the photo; start-up run on it.
struct Bench {
    DemoHome home;
    bool ready = false;

    Bench() {
        if (!home.ready)
            return;
        qputenv("QINGLAN_HOME", home.dir.path().toUtf8());
        sqlite3* engine = nullptr;
        const QByteArray file = QDir(home.dir.path()).filePath(QStringLiteral("Model/exam.db")).toUtf8();
        if (sqlite3_open(file.constData(), &engine) != SQLITE_OK)
            return;
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(engine, "insert into 考生 (身份证号码, 姓名, 照片) values (?, '王小明', ?)", -1,
                           &insert, nullptr);
        const QByteArray id = Id.toUtf8();
        const QByteArray photo = photoBytes();
        sqlite3_bind_text(insert, 1, id.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_blob64(insert, 2, photo.constData(), sqlite3_uint64(photo.size()), SQLITE_TRANSIENT);
        const bool inserted = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_finalize(insert);
        sqlite3_close(engine);
        ready = inserted && app::Startup::run() == app::Startup::Outcome::Ready;
    }
};

Bench& bench() {
    static Bench b;
    return b;
}

// The window's control group `name`, gathered from its children by their names "name(index)".
toolkit::ControlArray group(QWidget& window, const QString& name) {
    toolkit::ControlArray controls(name);
    const QRegularExpression member(QRegularExpression::escape(name) + QStringLiteral(R"(\((\d+)\))"));
    for (QWidget* child : window.findChildren<QWidget*>()) {
        const QRegularExpressionMatch m = member.match(child->objectName());
        if (m.hasMatch() && m.capturedLength() == child->objectName().size())
            controls.Add(m.captured(1).toInt(), child);
    }
    return controls;
}

// What the window's opening does without the photo: the lists, the row, the binding. The row.
ado::RecordsetPtr openWithoutPhoto(app::frmMain& window) {
    DbOper& db = app::Runtime::db();
    const toolkit::ControlArray text1 = group(window, QStringLiteral("Text1"));
    const toolkit::ControlArray combo1 = group(window, QStringLiteral("Combo1"));
    for (QWidget* member : combo1.Members()) {
        auto* list = qobject_cast<QComboBox*>(member);
        ado::RecordsetPtr rs;
        if (!list || !db.Query(QStringLiteral("select 值 from 词典 where 字段='") +
                                   list->property("Tag").toString() + QStringLiteral("' order by 编号"),
                               rs, false))
            continue;
        for (; !rs->Eof(); rs->MoveNext())
            list->addItem(app::FieldText(rs, QStringLiteral("值")));
        list->setCurrentIndex(-1);
    }
    ado::RecordsetPtr row;
    db.Query(app::CandidateSql::select(QStringLiteral("*"), Id), row, false);
    binding::FormSql::Instance().SetControlsValue(row, {text1});
    binding::FormSql::Instance().SetControlsValue(row, {combo1});
    return row;
}

toolkit::PictureControl* image1(app::frmMain& window) {
    return window.findChild<toolkit::PictureControl*>(QStringLiteral("Image1"));
}

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

struct Ratios {
    double window = 0;      // the window / the reference
    double throughFile = 0; // through a file / the reference
};

Ratios& ratios() {
    static Ratios r;
    return r;
}

void BM_Window(benchmark::State& state) {
    if (!bench().ready) {
        state.SkipWithError("no demonstration database");
        return;
    }
    std::vector<double> window, reference, throughFile;
    for (auto _ : state) {
        window.push_back(measure::seconds([&] {
            app::frmMain w;
            w.SelectID = Id;
            w.Load();
            if (!image1(w)->HasPicture())
                state.SkipWithError("the window shows no photo");
        }));
        reference.push_back(measure::seconds([&] {
            app::frmMain w;
            w.SelectID = Id;
            const ado::RecordsetPtr row = openWithoutPhoto(w);
            QImage photo;
            photo.loadFromData(row->Fields(Photo).Value().toByteArray());
            image1(w)->setPicture(photo);
            if (!image1(w)->HasPicture())
                state.SkipWithError("no photo decoded");
        }));
        throughFile.push_back(measure::seconds([&] {
            app::frmMain w;
            w.SelectID = Id;
            openWithoutPhoto(w);
            QString file;
            if (!app::Runtime::db().OpenImage(app::CandidateSql::select(Photo, Id), Photo, file, image1(w),
                                              false))
                state.SkipWithError("OpenImage failed");
        }));
        state.SetIterationTime(window.back());
    }
    const double base = median(reference);
    ratios() = {median(window) / base, median(throughFile) / base};
    state.counters["reference_ms"] = base * 1e3;
    state.counters["through_file_ms"] = median(throughFile) * 1e3;
    state.counters["ratio"] = ratios().window;
}

BENCHMARK(BM_Window)->Iterations(60)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv, [](const RatioReporter&) {
        if (ratios().window <= 0)
            return;
        std::printf("application window / same statements and widgets, photo decoded from memory: %.2f\n",
                    ratios().window);
        std::printf("the photo read again through a temporary file / the same reference: %.2f\n",
                    ratios().throughFile);
    });
}
