#pragma once

// The schema cases that run once per engine: the embedded SQLite provider and the ODBC provider with
// the SQLite3 ODBC driver, both on a SQLite file made with the engine's own API.

#include "db/DbOper.h"
#include "tests/common/MessageRecorder.h"
#include "tests/common/TempHome.h"
#include "tests/db/DbOperCoreFixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace dbschema {

inline QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

// A SQLite file with the tables 甲表 and 乙表 and the view 丙视图, made with the engine's own API, and a
// DbOper connected to it through the engine of the parameter.
class Schema : public ::testing::TestWithParam<dbcore::Engine> {
protected:
    void SetUp() override {
        run("create table 甲表 (编号 int primary key, 姓名 nvarchar(20));"
            "create table 乙表 (编号 int);"
            "create view 丙视图 as select 姓名 from 甲表;"
            "insert into 甲表 values (1, '张三'), (2, '李四');");
        const QString connection =
            GetParam() == dbcore::Engine::Embedded
                ? QStringLiteral("Provider=SQLOLEDB.1;Data Source=") + home.sqliteDataSource()
                : QStringLiteral("Provider=MSDASQL.1;Driver=SQLite3;Database=") +
                      home.file(QStringLiteral("Model/test.db"));
        ASSERT_TRUE(db.OpenDataBase(connection, false, false));
    }

    void run(const char* sql) {
        sqlite3* engine = nullptr;
        ASSERT_EQ(sqlite3_open(home.file(QStringLiteral("Model/test.db")).toUtf8().constData(), &engine),
                  SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(engine, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(engine);
    }

    QStringList column(const QString& sql) {
        QStringList values;
        ado::RecordsetPtr rs;
        if (!db.Query(sql, rs, true))
            return {QStringLiteral("<failed>")};
        for (; !rs->Eof(); rs->MoveNext())
            values.append(rs->Fields(0).Value().toString());
        return values;
    }

    testsupport::TempHome home;
    DbOper db;
};

// The names of one type, in the order of the schema recordset.
inline QStringList schemaNames(DbOper& db, const QString& type) {
    QStringList names;
    const ado::RecordsetPtr schema = db.Connection().OpenSchema(ado::adSchemaTables);
    for (; !schema->Eof(); schema->MoveNext())
        if (schema->Fields(QStringLiteral("TABLE_TYPE")).Value().toString() == type)
            names.append(schema->Fields(QStringLiteral("TABLE_NAME")).Value().toString());
    return names;
}

TEST_P(Schema, GetTablesNameListsTablesAndViewsAsAsked) {
    const QStringList tables = schemaNames(db, QStringLiteral("TABLE"));
    ASSERT_EQ(sorted(tables), sorted({QStringLiteral("甲表"), QStringLiteral("乙表")}));
    EXPECT_EQ(db.GetTablesName(true, false, true), tables);
    EXPECT_EQ(db.GetTablesName(false, true, true), QStringList{QStringLiteral("丙视图")});
    EXPECT_EQ(sorted(db.GetTablesName(true, true, true)),
              sorted(tables + QStringList{QStringLiteral("丙视图")}));
    EXPECT_TRUE(db.GetTablesName(false, false, true).isEmpty());
}

TEST_P(Schema, GetTablesNameWithoutAConnectionIsEmptyAndReportsWhenAsked) {
    testsupport::MessageRecorder boxes;
    db.CloseDataBase();
    EXPECT_TRUE(db.GetTablesName(true, true, false).isEmpty());
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(db.GetTablesName(true, true, true).isEmpty());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("错误信息"));
    EXPECT_EQ(boxes.last().icon, toolkit::MsgIcon::Critical);
}

TEST_P(Schema, RightBaseAsksForAnOpenConnectionAndEveryNamedTable) {
    struct Case {
        const char* what;
        QVariant names;
        bool expected;
    } cases[] = {
        {"no list", QVariant(), true},
        {"not a list", QVariant(QStringLiteral("甲表")), true},
        {"empty list", QVariant(QStringList()), true},
        {"tables and a view", QVariant(QStringList{QStringLiteral("丙视图"), QStringLiteral("甲表")}), true},
        {"as a variant list", QVariant(QVariantList{QStringLiteral("乙表")}), true},
        {"one missing", QVariant(QStringList{QStringLiteral("甲表"), QStringLiteral("丁表")}), false},
        {"case matters", QVariant(QStringList{QStringLiteral("甲表"), QStringLiteral("丙视图 ")}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(db.RightBase(c.names), c.expected);
    }
    db.CloseDataBase(); // reopened with the remembered connection string
    EXPECT_TRUE(db.RightBase(QStringList{QStringLiteral("甲表")}));

    DbOper never;
    testsupport::MessageRecorder boxes;
    EXPECT_FALSE(never.RightBase());
    EXPECT_EQ(boxes.count(), 0);
}

TEST_P(Schema, RenameColumnKeepsTheDataUnderTheNewName) {
    run("drop view 丙视图;"); // SQLite refuses to drop a column that a view reads
    testsupport::MessageRecorder boxes;
    EXPECT_FALSE(db.RENAME_COLUMN(QStringLiteral("甲表"), QStringLiteral("姓名"), QStringLiteral("名字"),
                                  QStringLiteral("nvarchar(20)"))
                     .isValid());
    EXPECT_EQ(column(QStringLiteral("select 名字 from 甲表 order by 编号")),
              (QStringList{QStringLiteral("张三"), QStringLiteral("李四")}));
    EXPECT_EQ(column(QStringLiteral("select count(*) from pragma_table_info('甲表') where name = '姓名'")),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(boxes.count(), 0);
}

TEST_P(Schema, RenameColumnNeverDropsTheOldColumnAfterAFailedStep) {
    run("drop view 丙视图;");
    // The copy fails: the new column accepts only numbers.
    db.RENAME_COLUMN(QStringLiteral("甲表"), QStringLiteral("姓名"), QStringLiteral("名字"),
                     QStringLiteral("int check (typeof(名字) in ('integer', 'null'))"));
    EXPECT_EQ(column(QStringLiteral("select 姓名 from 甲表 order by 编号")),
              (QStringList{QStringLiteral("张三"), QStringLiteral("李四")}));

    // Adding fails: the new name is taken. Nothing is copied over the other column either.
    db.RENAME_COLUMN(QStringLiteral("甲表"), QStringLiteral("姓名"), QStringLiteral("编号"),
                     QStringLiteral("int"));
    EXPECT_EQ(column(QStringLiteral("select 编号 || 姓名 from 甲表 order by 编号")),
              (QStringList{QStringLiteral("1张三"), QStringLiteral("2李四")}));
}

} // namespace dbschema
