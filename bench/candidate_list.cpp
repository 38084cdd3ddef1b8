// The reviewer's window at 10,000, 100,000 and 1,000,000 candidates (the databases of ListDatabase.h:
// 2,000 of them with a photo), against the bare list of BareList.h (a QTableView over the first page of
// the same query, with the same counts, straight on the SQLite C API), interleaved in the same
// iterations; each prints the medians of both and their ratio:
//   BM_Open:     a new ReviewWindow until its list is painted, against a new bare list;
//   BM_Decision: F8 on the candidate shown until the next one awaiting review is shown (the bare list
//                updates his row and the audit table, and shows the next one by his key);
//   BM_Sort:     a click on the heading 姓名 (the order by 身份证号码 back again is not timed);
//   BM_SortByState: the same on the heading 状态, whose order no index holds;
//   BM_Search:   a search by part of a name, entered with Return (emptying it again is not timed);
//   BM_Next:     the arrow key down in the list until the next candidate is shown;
//   BM_Memory:   how far the resident set's peak grows while a window opens, sorts, searches, moves on
//                and decides once, against the same on the bare list (peak_ratio).
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise; --benchmark_filter=/1000000
// picks one size.
#include "bench/BareList.h"
#include "bench/ListDatabase.h"
#include "bench/Measure.h"
#include "bench/RatioReporter.h"
#include "reviewer/ReviewWindow.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

using benchlist::BareList;
using benchlist::ListDatabase;

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

std::unique_ptr<reviewer::ReviewWindow> openWindow(office::Database& database) {
    auto window = std::make_unique<reviewer::ReviewWindow>(database);
    window->show();
    window->activateWindow();
    QCoreApplication::processEvents();
    window->repaint();
    return window;
}

template <typename T> T* control(QWidget& window, const char* name) {
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

QString currentId(QWidget& window) {
    auto* table = control<QTableView>(window, "candidates");
    return table->model()->index(table->currentIndex().row(), 0).data().toString();
}

// One size's database, with a window and a bare list open on it for the actions after opening.
struct Sides {
    explicit Sides(int rows)
        : data(rows), database(data.open()), window(openWindow(*database)), bare(data.path()) {}
    ListDatabase data;
    std::unique_ptr<office::Database> database;
    std::unique_ptr<reviewer::ReviewWindow> window;
    BareList bare;
};

// The size open now; closed before the application ends.
std::unique_ptr<Sides> opened;

Sides& sides(int rows) {
    if (!opened || opened->data.rows() != rows) {
        opened.reset(); // one size open at a time
        opened = std::make_unique<Sides>(rows);
    }
    return *opened;
}

void report(benchmark::State& state, const std::vector<double>& ours, const std::vector<double>& bare) {
    state.counters["ours_ms"] = median(ours) * 1e3;
    state.counters["bare_ms"] = median(bare) * 1e3;
    state.counters["ratio"] = median(ours) / median(bare);
}

// Runs `ours` and `bare` interleaved, once per iteration each, timing the first in the iteration.
void interleaved(benchmark::State& state, const std::function<void()>& ours,
                 const std::function<void()>& bare, const std::function<void()>& after = {}) {
    std::vector<double> oursTimes, bareTimes;
    for (auto _ : state) {
        oursTimes.push_back(measure::seconds(ours));
        bareTimes.push_back(measure::seconds(bare));
        if (after)
            after();
        state.SetIterationTime(oursTimes.back());
    }
    report(state, oursTimes, bareTimes);
}

void BM_Open(benchmark::State& state) {
    Sides& s = sides(int(state.range(0)));
    interleaved(
        state, [&] { benchmark::DoNotOptimize(openWindow(*s.database).get()); },
        [&] {
            BareList bare(s.data.path());
            benchmark::DoNotOptimize(bare.total());
        });
}

void BM_Decision(benchmark::State& state) {
    Sides& s = sides(int(state.range(0)));
    reviewer::ReviewWindow& window = *s.window;
    auto* pass = control<QAction>(window, "actionPass"); // F8
    const QString first = currentId(window);
    interleaved(
        state,
        [&] {
            pass->trigger();
            window.repaint();
        },
        [&] { s.bare.decide(); });
    if (currentId(window) == first)
        state.SkipWithError("the window did not move on");
}

// A click on heading `column` of the window, against the bare list ordered by `bareOrder`.
void sortBy(benchmark::State& state, int column, const char* bareOrder) {
    Sides& s = sides(int(state.range(0)));
    auto* table = control<QTableView>(*s.window, "candidates");
    interleaved(
        state,
        [&] {
            table->sortByColumn(column, Qt::AscendingOrder);
            s.window->repaint();
        },
        [&] { s.bare.sortBy(bareOrder); },
        [&] {
            table->sortByColumn(0, Qt::AscendingOrder);
            s.bare.sortBy("考生.身份证号码");
        });
}

void BM_Sort(benchmark::State& state) {
    sortBy(state, 1, "考生.姓名");
}

void BM_SortByState(benchmark::State& state) {
    sortBy(state, 4, BareList::State);
}

void BM_Search(benchmark::State& state) {
    Sides& s = sides(int(state.range(0)));
    auto* search = control<QLineEdit>(*s.window, "search");
    const QString part = QStringLiteral("考生12345");
    interleaved(
        state,
        [&] {
            search->setText(part);
            QTest::keyClick(search, Qt::Key_Return);
            s.window->repaint();
        },
        [&] { s.bare.search(part); },
        [&] {
            search->clear();
            s.bare.search(QString());
        });
}

void BM_Next(benchmark::State& state) {
    Sides& s = sides(int(state.range(0)));
    auto* table = control<QTableView>(*s.window, "candidates");
    table->setFocus();
    const QString first = currentId(*s.window);
    interleaved(
        state,
        [&] {
            QTest::keyClick(table, Qt::Key_Down);
            s.window->repaint();
        },
        [&] { s.bare.next(); });
    if (currentId(*s.window) == first)
        state.SkipWithError("the list did not move on");
}

// What a short review costs in memory on either side.
void BM_Memory(benchmark::State& state) {
    Sides& s = sides(int(state.range(0)));
    s.window.reset();
    qint64 ours = 0, bare = 0;
    for (auto _ : state) {
        bare = measure::peakGrowth([&] {
            BareList list(s.data.path());
            list.sortBy("考生.姓名");
            list.sortBy("考生.身份证号码");
            list.search(QStringLiteral("考生12345"));
            list.search(QString());
            for (int i = 0; i < 3; ++i)
                list.next();
            list.decide();
        });
        ours = measure::peakGrowth([&] {
            const std::unique_ptr<office::Database> database = s.data.open();
            const std::unique_ptr<reviewer::ReviewWindow> window = openWindow(*database);
            auto* table = control<QTableView>(*window, "candidates");
            auto* search = control<QLineEdit>(*window, "search");
            table->sortByColumn(1, Qt::AscendingOrder);
            table->sortByColumn(0, Qt::AscendingOrder);
            search->setText(QStringLiteral("考生12345"));
            QTest::keyClick(search, Qt::Key_Return);
            search->clear();
            table->setFocus();
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(table, Qt::Key_Down);
            control<QAction>(*window, "actionPass")->trigger();
        });
    }
    state.counters["ours_mib"] = double(ours) / (1 << 20);
    state.counters["bare_mib"] = double(bare) / (1 << 20);
    state.counters["peak_ratio"] = double(ours) / double(std::max<qint64>(bare, 1));
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseManualTime();
}

BENCHMARK(BM_Open)->Apply(sizes)->Iterations(5);
BENCHMARK(BM_Decision)->Apply(sizes)->Iterations(5);
BENCHMARK(BM_Sort)->Apply(sizes)->Iterations(5);
BENCHMARK(BM_SortByState)->Apply(sizes)->Iterations(3);
BENCHMARK(BM_Search)->Apply(sizes)->Iterations(5);
BENCHMARK(BM_Next)->Apply(sizes)->Iterations(9);
BENCHMARK(BM_Memory)->Apply(sizes)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int status = runBenchmarks(argc, argv);
    opened.reset();
    return status;
}
