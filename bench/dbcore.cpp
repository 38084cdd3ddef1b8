// DbOper on the embedded provider against the SQLite C API doing the same work, in the same run:
//   QueryR of a 10,000-row table: run the select and hold every value of every row in memory;
//   EditInsert of one row: probe the table's column types ("where 1=0"), build the insert with the
//   literal forms, run it.
// Prints each DbOper time as a ratio to its bare-engine reference.

#include "RatioReporter.h"
#include "db/DbOper.h"
#include "db/SqlLiteral.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

// Each benchmark opens its own connection to one temporary SQLite file and does its work inside
// the timed loop, once through DbOper and once through the C API. The file is built a single time,
// by the first call of database(), which main makes before the runs so that the filling is in no
// measurement. The reads use one table and the inserts another, so added rows never change the row
// count the reads check. Afterwards main pairs the results by function name, through the suffixes
// _DbOper and _SqliteApi.
constexpr int tableRows = 10'000;

// One SQLite file with the read table filled, shared by every benchmark of the run.
struct BenchDatabase {
    QTemporaryDir dir;
    QString path;

    BenchDatabase() {
        QDir(dir.path()).mkpath(QStringLiteral("Model"));
        // The connection string names the file only as Model/bench.db, while RawConnection takes
        // the full path. Both have to reach the same file, so this is set before a DbOper opens.
        qputenv("QINGLAN_HOME", dir.path().toUtf8());
        path = dir.path() + QStringLiteral("/Model/bench.db");
        sqlite3* db = nullptr;
        sqlite3_open(path.toUtf8().constData(), &db);
        sqlite3_exec(db,
                     "create table 人员 (编号 int primary key, 姓名 nvarchar(50), 年龄 int, 生日 datetime, "
                     "在职 bit, 备注 ntext);"
                     "create table 新人 (编号 int primary key, 姓名 nvarchar(50), 年龄 int, 生日 datetime, "
                     "在职 bit, 备注 ntext);",
                     nullptr, nullptr, nullptr);
        // One transaction spans all 10,000 inserts; without it each row would be a commit of its
        // own and the setup far slower.
        sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "insert into 人员 values (?, ?, ?, ?, ?, ?)", -1, &insert, nullptr);
        for (int i = 0; i < tableRows; ++i) {
            const std::string name = "考生" + std::to_string(i);
            const std::string remark = "备注：第 " + std::to_string(i) + " 行的说明文字，长度适中。";
            sqlite3_bind_int(insert, 1, i);
            // A binding outlasts sqlite3_reset, but the string dies at the end of this turn, so
            // SQLite must take a copy. The date below is a literal and needs none.
            sqlite3_bind_text(insert, 2, name.c_str(), -1, SQLITE_TRANSIENT);
            // Ages run from 18 to 57 and repeat: row 39 gets 57, row 40 gets 18 again.
            sqlite3_bind_int(insert, 3, 18 + i % 40);
            sqlite3_bind_text(insert, 4, "2000-01-01 00:00:00", -1, SQLITE_STATIC);
            sqlite3_bind_int(insert, 5, i % 2);
            sqlite3_bind_text(insert, 6, remark.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(insert);
            // A stepped statement must be reset before it accepts new bindings for the next row.
            sqlite3_reset(insert);
        }
        // The statement has to go before sqlite3_close, which refuses to close a connection that
        // still has one.
        sqlite3_finalize(insert);
        sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }

    QString connectionString() const {
        return QStringLiteral("Provider=SQLOLEDB.1;Data Source=sqlite:Model/bench.db");
    }
};

BenchDatabase& database() {
    static BenchDatabase instance;
    return instance;
}

// A bare connection to the same file, for the reference work.
struct RawConnection {
    sqlite3* db = nullptr;
    RawConnection() {
        sqlite3_open(database().path.toUtf8().constData(), &db);
        // Wait up to five seconds for a lock held by another connection instead of failing at once
        // with SQLITE_BUSY.
        sqlite3_busy_timeout(db, 5000);
    }
    ~RawConnection() { sqlite3_close(db); }
};

// Goes by the storage class of the value in the current row, not the column's declared type: a
// datetime stored as text comes back as a QString, and NULL as an invalid QVariant.
QVariant columnValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_TEXT:
        return QVariant(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                              sqlite3_column_bytes(statement, column)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, column)),
                                   sqlite3_column_bytes(statement, column)));
    default:
        return QVariant();
    }
}

void QueryR_DbOper(benchmark::State& state) {
    DbOper db;
    if (!db.OpenDataBase(database().connectionString(), false, false)) {
        state.SkipWithError("the embedded provider did not open");
        return;
    }
    for (auto _ : state) {
        // The recordset is released at the end of each turn, so freeing the rows is timed too, as
        // it is for the vector in the reference.
        const ado::RecordsetPtr rs = db.QueryR(QStringLiteral("select * from 人员"), false);
        if (!rs || rs->RecordCount() != tableRows) {
            state.SkipWithError("QueryR failed");
            return;
        }
        benchmark::DoNotOptimize(rs.get());
    }
}

void QueryR_SqliteApi(benchmark::State& state) {
    RawConnection raw;
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(raw.db, "select * from 人员", -1, &statement, nullptr);
        const int columns = sqlite3_column_count(statement);
        std::vector<QVariant> values;
        // Room for 10,000 × 6 = 60,000 values up front, so the vector never reallocates while rows
        // are read.
        values.reserve(std::size_t(tableRows) * columns);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c)
                values.push_back(columnValue(statement, c));
        }
        sqlite3_finalize(statement);
        // The step loop ends on an error as well as after the last row; the count tells a read cut
        // short from a full one.
        if (values.size() != std::size_t(tableRows) * columns) {
            state.SkipWithError("select failed");
            return;
        }
        benchmark::DoNotOptimize(values.data());
    }
}

// Paired by position with insertValues: a change of order or length here must be made there too.
const QStringList insertColumns = {QStringLiteral("编号"), QStringLiteral("姓名"), QStringLiteral("年龄"),
                                   QStringLiteral("生日"), QStringLiteral("在职"), QStringLiteral("备注")};

// The apostrophe in the name makes the literal forms do real work: left unescaped, it would end
// the SQL string early.
QStringList insertValues(int id) {
    return {QString::number(id),          QStringLiteral("O'Brien 张三"), QStringLiteral("25"),
            QStringLiteral("2024-05-01"), QStringLiteral("False"),        QStringLiteral("新报名的考生")};
}

// Both insert benchmarks draw from this one counter, and it is not reset when the library calls a
// benchmark again to settle its iteration count. Otherwise a repeated 编号 would break the primary
// key.
int nextId() {
    static int id = 0;
    return ++id;
}

void EditInsert_DbOper(benchmark::State& state) {
    DbOper db;
    if (!db.OpenDataBase(database().connectionString(), false, false)) {
        state.SkipWithError("the embedded provider did not open");
        return;
    }
    for (auto _ : state) {
        ado::RecordsetPtr rs; // callers pass a fresh reference, so every insert probes the types
        if (!db.EditInsert(QStringLiteral("新人"), insertColumns, insertValues(nextId()), rs, false)) {
            state.SkipWithError("EditInsert failed");
            return;
        }
    }
}

// The same work by hand: the type probe, the literal forms by declared type, the insert statement.
void EditInsert_SqliteApi(benchmark::State& state) {
    RawConnection raw;
    for (auto _ : state) {
        sqlite3_stmt* probe = nullptr;
        sqlite3_prepare_v2(raw.db, "select * from 新人 where 1=0", -1, &probe, nullptr);
        // No row comes back; the names and declared types read below belong to the prepared
        // statement itself.
        sqlite3_step(probe);
        std::map<QString, QString> declared;
        for (int c = 0; c < sqlite3_column_count(probe); ++c)
            declared[QString::fromUtf8(sqlite3_column_name(probe, c))] =
                QString::fromUtf8(sqlite3_column_decltype(probe, c)).toLower();
        sqlite3_finalize(probe);

        const QStringList values = insertValues(nextId());
        QStringList columns;
        QStringList literals;
        for (qsizetype i = 0; i < insertColumns.size(); ++i) {
            columns << u'[' + insertColumns[i] + u']';
            // Only columns declared int, here 编号 and 年龄, take the number form. 在职 is declared bit,
            // so its "False" goes through textLiteral like the names and dates.
            const bool number = declared[insertColumns[i]] == QStringLiteral("int");
            literals << (number ? sql::numberLiteral(values[i]) : sql::textLiteral(values[i]));
        }
        const QString statement = QStringLiteral("insert into [新人] (") + columns.join(u',') +
                                  QStringLiteral(")values(") + literals.join(u',') + u')';
        // No transaction is open, so every insert commits by itself and the commit is part of the
        // measured time.
        if (sqlite3_exec(raw.db, statement.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            state.SkipWithError("insert failed");
            return;
        }
    }
}

// The function names become the benchmark names that main looks up, so renaming one means changing
// the strings there.
BENCHMARK(QueryR_DbOper)->Unit(benchmark::kMillisecond);
BENCHMARK(QueryR_SqliteApi)->Unit(benchmark::kMillisecond);
BENCHMARK(EditInsert_DbOper)->Unit(benchmark::kMicrosecond);
BENCHMARK(EditInsert_SqliteApi)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    database();
    return runBenchmarks(argc, argv, [](const RatioReporter& reporter) {
        for (const char* work : {"QueryR", "EditInsert"}) {
            const double ratio =
                reporter.ratio(std::string(work) + "_DbOper", std::string(work) + "_SqliteApi");
            // Without a positive ratio no line is printed. A value of 2.00 means DbOper took twice
            // as long as the bare engine.
            if (ratio > 0)
                std::printf("%s: DbOper / SQLite C API = %.2f\n", work, ratio);
        }
    });
}
