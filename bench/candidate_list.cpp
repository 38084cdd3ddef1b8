// The reviewer's list of candidates over 100,000 rows: opening it (how many, the counts per state, the
// first screen of rows) through CandidateListModel, against a bare query of the same rows through the
// SQLite C API (every row of the filtered list, in the same order, each column read as text).
//   BM_OpenList/<filter>: all candidates, those awaiting review, one post with a search for a name.
// The counters give the reference's time (sqlite_ms) and the ratio. BM_ScrollMemory reads every 10th
// page of the list through the model, on 10,000 and on 100,000 candidates, and reports the peak growth
// of the resident set (peak_kib): the model holds its page cache, not the list. BM_NextAwaitingReview
// finds the next candidate awaiting review from the middle of the unfiltered list, as after a decision.
#include "bench/Measure.h"
#include "bench/RatioReporter.h"
#include "office/CandidateQuery.h"
#include "office/Database.h"
#include "office/RegistrationSchema.h"
#include "reviewer/CandidateListModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr int ScreenRows = 40; // rows a list shows at once

using measure::seconds;

// A registration database of `rows` candidates: every fifth one only an account, the others submitted,
// a third of them reviewed (two of three passed, some seated), over four posts.
class ListDatabase {
public:
    explicit ListDatabase(int rows) {
        qputenv("QINGLAN_HOME", home_.path().toUtf8());
        QDir(home_.path()).mkpath(QStringLiteral("Model"));
        path_ = QDir(home_.path()).filePath(QStringLiteral("Model/list.db"));
        sqlite3_open(path_.toUtf8().constData(), &engine_);
        sqlite3_close(engine_);
        auto opened = office::Database::open({QStringLiteral("sqlite:Model/list.db"), QStringLiteral("bench"),
                                              QString(), QStringLiteral("exam")});
        if (!opened)
            qFatal("%s", qPrintable(opened.message()));
        database_ = std::move(opened).value();
        if (auto made = office::RegistrationSchema::createTables(database_->connection()); !made)
            qFatal("%s", qPrintable(made.message()));
        sqlite3_open(path_.toUtf8().constData(), &engine_);
        sqlite3_exec(engine_, "begin", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(
            engine_,
            "insert into 考生 (身份证号码, 姓名, 应聘岗位, 试卷语言, 毕业院校, 审核, 通过, 考场编号, 座位号) "
            "values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            -1, &insert, nullptr);
        const char* posts[] = {"综合管理", "财务会计", "信息技术", "法律事务"};
        for (int i = 0; i < rows; ++i) {
            const QByteArray id = QStringLiteral("15010219%1").arg(i, 10, 10, QLatin1Char('0')).toUtf8();
            const QByteArray name = QStringLiteral("考生%1").arg(i).toUtf8();
            const bool submitted = i % 5 != 0;
            const bool reviewed = submitted && i % 3 == 0;
            const bool passed = reviewed && i % 2 == 0;
            sqlite3_bind_text(insert, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
            if (submitted) {
                sqlite3_bind_text(insert, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(insert, 3, posts[i % 4], -1, SQLITE_STATIC);
                sqlite3_bind_text(insert, 4, "汉语", -1, SQLITE_STATIC);
                sqlite3_bind_text(insert, 5, "青岚大学", -1, SQLITE_STATIC);
            } else {
                for (int c = 2; c <= 5; ++c)
                    sqlite3_bind_null(insert, c);
            }
            sqlite3_bind_int(insert, 6, reviewed);
            sqlite3_bind_int(insert, 7, passed);
            if (passed && i % 4 == 0) {
                sqlite3_bind_int(insert, 8, 1 + i / 1000);
                sqlite3_bind_int(insert, 9, 1 + i % 1000);
            } else {
                sqlite3_bind_null(insert, 8);
                sqlite3_bind_null(insert, 9);
            }
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(engine_, "commit", nullptr, nullptr, nullptr);
    }
    ~ListDatabase() {
        database_.reset();
        sqlite3_close(engine_);
        qunsetenv("QINGLAN_HOME");
    }

    office::Database& database() { return *database_; }

    // The bare query of the rows the list holds: the same columns, condition and order, every row
    // stepped and each column read as text. The number of rows.
    int bareQuery(const office::CandidateListFilter& filter) {
        QString sql = QStringLiteral("select 考生.身份证号码, 考生.姓名, 考生.应聘岗位, 考生.试卷语言, ") +
                      office::CandidateQuery::stateExpression(schema::Engine::Sqlite) +
                      QStringLiteral(", 考生.考场编号, 考场.考场号, 考生.座位号 from 考生 left join 考场 on "
                                     "考场.编号 = 考生.考场编号 where 1 = 1");
        QList<QByteArray> values;
        if (filter.state)
            sql += QStringLiteral(" and ") + office::CandidateQuery::stateExpression(schema::Engine::Sqlite) +
                   QStringLiteral(" = %1").arg(office::allStates().indexOf(*filter.state));
        if (!filter.post.isEmpty()) {
            sql += QStringLiteral(" and 考生.应聘岗位 = ?");
            values << filter.post.toUtf8();
        }
        if (!filter.search.isEmpty()) {
            sql += QStringLiteral(" and (考生.身份证号码 like ? or 考生.姓名 like ?)");
            values << (u'%' + filter.search + u'%').toUtf8() << (u'%' + filter.search + u'%').toUtf8();
        }
        sql += QStringLiteral(" order by 考生.身份证号码");
        sqlite3_stmt* statement = nullptr;
        const QByteArray text = sql.toUtf8();
        sqlite3_prepare_v2(engine_, text.constData(), int(text.size()), &statement, nullptr);
        for (int i = 0; i < values.size(); ++i)
            sqlite3_bind_text(statement, i + 1, values[i].constData(), int(values[i].size()),
                              SQLITE_TRANSIENT);
        int rows = 0;
        std::size_t bytes = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int c = 0; c < 8; ++c)
                if (const unsigned char* cell = sqlite3_column_text(statement, c))
                    bytes += std::strlen(reinterpret_cast<const char*>(cell));
            ++rows;
        }
        benchmark::DoNotOptimize(bytes);
        sqlite3_finalize(statement);
        return rows;
    }

private:
    QTemporaryDir home_;
    QString path_;
    sqlite3* engine_ = nullptr;
    std::unique_ptr<office::Database> database_;
};

ListDatabase& database(int rows) {
    static std::map<int, std::unique_ptr<ListDatabase>> made;
    auto& slot = made[rows];
    if (!slot)
        slot = std::make_unique<ListDatabase>(rows);
    return *slot;
}

office::CandidateListFilter filterNumber(int64_t n) {
    office::CandidateListFilter filter;
    if (n == 1)
        filter.state = office::CandidateState::AwaitingReview;
    if (n == 2) {
        filter.post = QStringLiteral("信息技术");
        filter.search = QStringLiteral("考生12");
    }
    return filter;
}

// Opening the list as the window does: the model counts, counts per state, and the view reads the
// first screen of rows, every column.
int openList(office::Database& db, const office::CandidateListFilter& filter) {
    CandidateListModel model(db);
    model.setFilter(filter);
    int shown = 0;
    for (int row = 0; row < std::min(ScreenRows, model.rowCount()); ++row)
        for (int column = 0; column < model.columnCount(); ++column)
            shown += model.data(model.index(row, column)).toString().size() > 0;
    benchmark::DoNotOptimize(shown);
    return model.rowCount();
}

void BM_OpenList(benchmark::State& state) {
    ListDatabase& db = database(100000);
    const office::CandidateListFilter filter = filterNumber(state.range(0));
    double ours = 0, bare = 0;
    int listed = 0, stepped = 0;
    for (auto _ : state) {
        ours += seconds([&] { listed = openList(db.database(), filter); });
        bare += seconds([&] { stepped = db.bareQuery(filter); });
    }
    if (listed != stepped)
        state.SkipWithError("the model and the bare query disagree on the rows");
    state.counters["rows"] = listed;
    state.counters["ours_ms"] = ours * 1000 / double(state.iterations());
    state.counters["sqlite_ms"] = bare * 1000 / double(state.iterations());
    state.counters["ratio"] = ours / bare;
}
BENCHMARK(BM_OpenList)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(5);

// After a decision in a list of every state: the next candidate awaiting review from the middle.
void BM_NextAwaitingReview(benchmark::State& state) {
    ListDatabase& db = database(100000);
    office::CandidateQuery query(db.database());
    for (auto _ : state)
        benchmark::DoNotOptimize(
            query.nextInState(office::CandidateState::AwaitingReview, 50000, {}, {}).ok());
}
BENCHMARK(BM_NextAwaitingReview)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ScrollMemory(benchmark::State& state) {
    ListDatabase& db = database(int(state.range(0)));
    qint64 peak = 0;
    for (auto _ : state) {
        peak = measure::peakGrowth([&] {
            CandidateListModel model(db.database());
            model.refresh();
            for (int row = 0; row < model.rowCount(); row += 10 * CandidateListModel::PageSize)
                benchmark::DoNotOptimize(model.data(model.index(row, 0)));
        });
    }
    state.counters["peak_kib"] = double(peak) / 1024;
}
BENCHMARK(BM_ScrollMemory)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
