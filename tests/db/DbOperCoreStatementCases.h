#pragma once

// Connection and statement cases of DbOper, run once per engine (see DbOperCoreFixture.h).

#include "tests/db/DbOperCoreFixture.h"

namespace dbcore {

TEST_P(DbOperCoreTest, ClassifiesStatementsIntoActionsAndQueries) {
    ASSERT_TRUE(exec(QStringLiteral("insert into 人员 (编号, 姓名) values (1, '甲')")));
    ASSERT_TRUE(exec(QStringLiteral("create table backup_日志 (内容 nvarchar(10))")));
    enum Api { ViaQuery, ViaQueryR };
    struct Case {
        Api api;
        QString statement;
        QString sentText; // what reaches the database
        bool succeeds;
        bool opensRows;
    };
    const QString fiveSpacesUpdate = QStringLiteral("     update 人员 set 年龄=5");
    const Case cases[] = {
        // Query trims and folds case before looking at the first ten characters.
        {ViaQuery, QStringLiteral("  INSERT INTO 人员 (编号) VALUES (2)"),
         QStringLiteral("  INSERT INTO 人员 (编号) VALUES (2)"), true, false},
        {ViaQuery, fiveSpacesUpdate, fiveSpacesUpdate, true, false},
        // QueryR does not trim: four spaces leave "update" inside the head, five push it out.
        {ViaQueryR, QStringLiteral("    update 人员 set 年龄=4"),
         QStringLiteral("    update 人员 set 年龄=4"), true, false},
        {ViaQueryR, fiveSpacesUpdate, QStringLiteral("select * from ") + fiveSpacesUpdate, false, false},
        // A bare table name, with or without a condition, reads the table.
        {ViaQuery, QStringLiteral("人员"), QStringLiteral("select * from 人员"), true, true},
        {ViaQueryR, QStringLiteral("人员 where 编号=1"), QStringLiteral("select * from 人员 where 编号=1"),
         true, true},
        {ViaQuery, QStringLiteral("  SELECT 姓名 from 人员"), QStringLiteral("  SELECT 姓名 from 人员"), true,
         true},
        // A table whose name begins with "backup" is taken for an action statement, and fails.
        {ViaQuery, QStringLiteral("backup_日志"), QStringLiteral("backup_日志"), false, false},
        // Procedure calls and common table expressions are not recognised: prefixed, and they fail.
        {ViaQuery, QStringLiteral("exec 某过程"), QStringLiteral("select * from exec 某过程"), false, false},
        {ViaQueryR, QStringLiteral("with t as (select 1 as a) select a from t"),
         QStringLiteral("select * from with t as (select 1 as a) select a from t"), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement.toStdString());
        sent.clear();
        boxes.clear();
        bool ok = false;
        ado::RecordsetPtr rs;
        if (c.api == ViaQuery) {
            const auto sentinel = std::make_shared<ado::Recordset>();
            rs = sentinel;
            ok = db.Query(c.statement, rs, true);
            if (ok && !c.opensRows) {
                EXPECT_EQ(rs, sentinel) << "an action statement leaves the caller's recordset alone";
            }
        } else {
            rs = db.QueryR(c.statement, true);
            ok = boxes.count() == 0;
            EXPECT_EQ(bool(rs), c.opensRows) << "QueryR returns a recordset for a query that opened only";
        }
        EXPECT_EQ(sent, QStringList{c.sentText});
        EXPECT_EQ(ok, c.succeeds);
        EXPECT_EQ(boxes.count(), c.succeeds ? 0 : 1);
        if (c.opensRows) {
            ASSERT_TRUE(rs);
            EXPECT_EQ(rs->State(), ado::adStateOpen);
            EXPECT_GT(rs->RecordCount(), 0);
        }
    }
    EXPECT_EQ(scalar(QStringLiteral("select 年龄 from 人员 where 编号=1")).toInt(), 4);
    EXPECT_EQ(rowCount(QStringLiteral("人员")), 2);
}

TEST_P(DbOperCoreTest, QueryWithNoMatchingRowStillCarriesColumnNamesAndTypes) {
    ado::RecordsetPtr rs;
    ASSERT_TRUE(db.Query(QStringLiteral("人员 where 编号 = -1"), rs, true));
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->RecordCount(), 0);
    EXPECT_TRUE(rs->Eof());
    ASSERT_EQ(rs->FieldCount(), 7);
    EXPECT_EQ(rs->Fields(1).Name(), QStringLiteral("姓名"));
    struct Column {
        const char16_t* name;
        const char16_t* category;
    };
    for (const Column c :
         {Column{u"编号", u"数字"}, Column{u"姓名", u"文本"}, Column{u"生日", u"日期"},
          Column{u"在职", u"Bool"}, Column{u"照片", u"adBinary"}, Column{u"备注", u"文本"}}) {
        const QString name = QString::fromUtf16(c.name);
        EXPECT_EQ(db.ReturnDataType(rs->Fields(name).Type(), 2).toString(), QString::fromUtf16(c.category))
            << name.toStdString();
    }
}

TEST_P(DbOperCoreTest, FailedStatementShowsTheEngineMessageOnlyWhenPrompted) {
    ado::RecordsetPtr rs;
    EXPECT_FALSE(db.Query(QStringLiteral("select * from 无此表"), rs, false));
    EXPECT_EQ(boxes.count(), 0);
    ASSERT_TRUE(rs) << "the caller's reference refers to the new recordset";
    EXPECT_EQ(rs->State(), ado::adStateClosed);

    EXPECT_FALSE(db.Query(QStringLiteral("select * from 无此表"), rs, true));
    expectOneErrorBox();
    EXPECT_TRUE(lastBox().contains(QStringLiteral("无此表"))) << lastBox().toStdString();

    boxes.clear();
    EXPECT_FALSE(db.QueryR(QStringLiteral("delete from 无此表"), true));
    expectOneErrorBox();
    EXPECT_FALSE(db.QueryR(QStringLiteral("delete from 无此表"), false));
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_TRUE(db.State()) << "a failed statement leaves the connection as it was";
    EXPECT_EQ(rowCount(QStringLiteral("人员")), 0);
}

TEST_P(DbOperCoreTest, ReconnectsOnlyForAChangedStringOrWhenClosed) {
    // A temporary table lives as long as its connection, so it shows whether a reconnect happened.
    const auto connectionKept = [this] {
        const ado::RecordsetPtr rs = db.QueryR(QStringLiteral("select count(*) from temp.标记"), false);
        return rs != nullptr;
    };
    ASSERT_TRUE(exec(QStringLiteral("create temp table 标记 (a int)")));
    ASSERT_TRUE(connectionKept());

    EXPECT_TRUE(db.OpenDataBase(connectionString(), true, false));
    EXPECT_TRUE(db.OpenDataBase(QStringLiteral("   "), true, false));
    EXPECT_TRUE(db.State());
    EXPECT_TRUE(connectionKept()) << "the same string, or a blank one, keeps the open connection";

    QString otherCase = connectionString();
    otherCase.replace(QStringLiteral("Provider="), QStringLiteral("PROVIDER="));
    EXPECT_TRUE(db.OpenDataBase(otherCase, true, false)) << lastBox().toStdString();
    EXPECT_FALSE(connectionKept()) << "a string differing in letter case reconnects";

    ASSERT_TRUE(exec(QStringLiteral("create temp table 标记 (a int)")));
    EXPECT_TRUE(db.OpenDataBase(QString(), true, true));
    EXPECT_FALSE(connectionKept()) << "LinkAgain reconnects";

    db.CloseDataBase();
    EXPECT_FALSE(db.State());
    EXPECT_EQ(db.Connection().State(), ado::adStateClosed);
    ado::RecordsetPtr rs;
    EXPECT_TRUE(db.Query(QStringLiteral("人员"), rs, true)) << "Query reopens with the remembered string";
    EXPECT_TRUE(db.State());
    EXPECT_EQ(db.Connection().ConnectionString(), otherCase);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_P(DbOperCoreTest, AFailedNewStringLeavesTheConnectionClosedAndRemembered) {
    const QString bogus = QStringLiteral("Provider=Nowhere.Provider.1;Data Source=x");
    EXPECT_FALSE(db.OpenDataBase(bogus, true, false));
    expectOneErrorBox();
    EXPECT_FALSE(db.State());
    EXPECT_EQ(db.Connection().State(), ado::adStateClosed);

    boxes.clear();
    ado::RecordsetPtr rs;
    EXPECT_FALSE(db.Query(QStringLiteral("人员"), rs, true)) << "the remembered string is now the bogus one";
    expectOneErrorBox();
    EXPECT_FALSE(rs);

    EXPECT_TRUE(db.OpenDataBase(connectionString(), true, false));
    EXPECT_TRUE(db.Query(QStringLiteral("人员"), rs, true));
}

} // namespace dbcore
