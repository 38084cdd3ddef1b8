// The embedded engine's statements run once each, also when the engine prepares one again as it runs:
// it does so for every new value bound to a LIKE pattern (the reviewer's search), and when the schema
// changed since the statement was prepared. Only the second can change the columns, and only then is a
// query run once more. Each row the engine visits is counted by an SQL function of the test's own.
#include "db/ado/sqlite/SqliteBatch.h"
#include "db/ado/sqlite/SqliteStatementCache.h"
#include "tests/common/QStringPrinter.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using ado::detail::Command;
using ado::detail::ResultSet;
using ado::detail::SqliteBatch;
using ado::detail::SqliteStatementCache;

class SqliteStatements : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        ASSERT_EQ(sqlite3_open(folder_.filePath(QStringLiteral("t.db")).toUtf8().constData(), &db_),
                  SQLITE_OK);
        sqlite3_create_function(
            db_, "visited", 1, SQLITE_UTF8, &visits_,
            [](sqlite3_context* context, int, sqlite3_value**) {
                ++*static_cast<int*>(sqlite3_user_data(context));
                sqlite3_result_int(context, 1);
            },
            nullptr, nullptr);
        run(QStringLiteral("create table 考生 (身份证号码 text primary key, 姓名 text)"));
        run(QStringLiteral("insert into 考生 values ('1', '张三'), ('2', '李四'), ('3', '张五')"));
    }
    void TearDown() override { sqlite3_close_v2(db_); }

    ResultSet run(const QString& sql, const QVariantList& parameters = {}) {
        ResultSet result;
        SqliteBatch(db_, statements_, Command{sql, parameters, {}}).run(&result);
        return result;
    }

    QTemporaryDir folder_;
    sqlite3* db_ = nullptr;
    SqliteStatementCache statements_;
    int visits_ = 0;
};

TEST_F(SqliteStatements, AQueryPreparedAgainForItsLikePatternRunsOnce) {
    const QString search = QStringLiteral("select 姓名 from 考生 where visited(身份证号码) and 姓名 like ?");
    const struct {
        const char* pattern;
        qint64 rows;
    } cases[] = {
        {"张%", 2}, {"%四", 1}, {"张%", 2}, {"王%", 0}}; // the statement comes from the cache after the first
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        visits_ = 0;
        const ResultSet result = run(search, {QString::fromUtf8(c.pattern)});
        EXPECT_EQ(result.rowCount(), c.rows);
        EXPECT_EQ(visits_, 3); // every row once: the query ran once
    }
}

TEST_F(SqliteStatements, AQueryWhoseColumnsChangedRunsAgainAndShowsThem) {
    const QString all = QStringLiteral("select * from 考生 where visited(身份证号码) and 姓名 like ?");
    EXPECT_EQ(run(all, {QStringLiteral("张%")}).columns.size(), 2u);
    run(QStringLiteral("alter table 考生 add 备注 text"));
    run(QStringLiteral("update 考生 set 备注 = '新'"));
    visits_ = 0;
    const ResultSet result = run(all, {QStringLiteral("张%")});
    ASSERT_EQ(result.columns.size(), 3u);
    EXPECT_EQ(result.columns[2].name, QStringLiteral("备注"));
    ASSERT_EQ(result.rowCount(), 2);
    EXPECT_EQ(result.cells[2].toString(), QStringLiteral("新"));
    EXPECT_GE(visits_, 3); // at least once more from a new preparation
}

} // namespace
