// A submission's update of a candidate row that holds a 5 MB photo, on the registration tables of the
// embedded engine (with their flag triggers), against one bare UPDATE of the same row.
//   BM_Submission_DbOper:  DbOper::EditUpdate with the columns a submission writes: the form's texts
//                          and the review reset, the flags as the texts 'False' (the type probe, the
//                          statement built from the literal forms, the statement run).
//   BM_Submission_Bare:    the same statement with the flags as 0, run through the SQLite C API.
//   BM_Submission_Texts:   the same statement with the flags as the texts, through the C API: what the
//                          engine does when the texts reach it (the triggers' second UPDATE of the row).
// Prints DbOper's time and the texts' time as ratios of the bare update.

#include "bench/BenchHome.h"
#include "bench/RatioReporter.h"
#include "db/DbOper.h"
#include "office/RegistrationSchema.h"

#include <QCoreApplication>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

namespace {

const QString Id = QStringLiteral("110101199001011234");

// The columns a submission writes (a sample of the form's texts, then the review reset) and their values.
const QStringList Columns = {"姓名",     "性别",     "民族",  "婚否",       "政治面貌",
                             "出生日期", "手机号码", "EMail", "户口所在地", "应聘岗位",
                             "试卷语言", "毕业院校", "学历",  "专业",       "爱好特长",
                             "奖惩情况", "审核",     "通过",  "理由",       "打印"};

QStringList values(const QString& flag) {
    return {"张三",          "男",   "汉族", "未婚", "群众",     "1990-01-01", "13800000000",
            "a@example.com", "北京", "科员", "汉语", "某某大学", "本科",       "法学",
            "读书",          "无",   flag,   flag,   "",         flag};
}

QString statement(const QString& flag) {
    QStringList assignments;
    const QStringList v = values(flag);
    for (qsizetype i = 0; i < Columns.size(); ++i)
        assignments << u'[' + Columns[i] + QStringLiteral("]='") + v[i] + u'\'';
    return QStringLiteral("update [考生] set ") + assignments.join(u',') +
           QStringLiteral(" where 身份证号码='") + Id + u'\'';
}

// The registration tables in a fresh program folder, one candidate row with a photo of 5 MB.
class Bench : public BenchHome {
public:
    Bench() {
        ready_ = opened() && office::RegistrationSchema::createTables(db().Connection()).ok();
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(engine(), "insert into 考生 (身份证号码, 照片) values (?, ?)", -1, &insert,
                           nullptr);
        const QByteArray id = Id.toUtf8();
        const QByteArray photo(5 * 1000 * 1000, 'p');
        sqlite3_bind_text(insert, 1, id.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_blob64(insert, 2, photo.constData(), sqlite3_uint64(photo.size()), SQLITE_TRANSIENT);
        ready_ = ready_ && sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_finalize(insert);
    }
    bool ready() const { return ready_; }
    bool bare(const QString& sql) {
        return sqlite3_exec(engine(), sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }

private:
    bool ready_ = false;
};

Bench& bench() {
    static Bench instance;
    return instance;
}

void BM_Submission_DbOper(benchmark::State& state) {
    Bench& b = bench();
    const QStringList v = values(QStringLiteral("False"));
    for (auto _ : state) {
        ado::RecordsetPtr rs; // a fresh reference, so the types are probed as in a submission
        if (!b.ready() || !b.db().EditUpdate(QStringLiteral("考生"), Columns, v,
                                             QStringLiteral("身份证号码='") + Id + u'\'', rs, false)) {
            state.SkipWithError("EditUpdate failed");
            return;
        }
    }
}

void bareRun(benchmark::State& state, const QString& sql) {
    Bench& b = bench();
    for (auto _ : state) {
        if (!b.ready() || !b.bare(sql)) {
            state.SkipWithError("the update failed");
            return;
        }
    }
}

void BM_Submission_Bare(benchmark::State& state) {
    bareRun(state, statement(QStringLiteral("0")).replace(QStringLiteral("'0'"), QStringLiteral("0")));
}

void BM_Submission_Texts(benchmark::State& state) {
    bareRun(state, statement(QStringLiteral("False")));
}

BENCHMARK(BM_Submission_DbOper)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Submission_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Submission_Texts)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return runBenchmarks(argc, argv, [](const RatioReporter& reporter) {
        std::printf("submission / bare UPDATE: %.2f\n",
                    reporter.ratio("BM_Submission_DbOper", "BM_Submission_Bare"));
        std::printf("flags as texts reaching the engine / bare UPDATE: %.2f\n",
                    reporter.ratio("BM_Submission_Texts", "BM_Submission_Bare"));
    });
}
