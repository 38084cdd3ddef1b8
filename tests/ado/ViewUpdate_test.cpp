// On the embedded engine, a view whose INSTEAD OF UPDATE trigger writes the tables behind it: a
// recordset read through it writes its rows back through it, so that the trigger keeps those tables
// together; a statement on it reports its changes as unknown, none when no row matched. A view without
// such a trigger is written in its base table, as before.
#include "db/ado/Connection.h"
#include "db/ado/Recordset.h"
#include "tests/common/TempHome.h"

#include <gtest/gtest.h>

namespace {

class ViewUpdate : public ::testing::Test {
protected:
    void SetUp() override {
        connection.setConnectionString(QStringLiteral("Provider=SQLOLEDB.1;Data Source=") +
                                       home.sqliteDataSource());
        connection.Open();
        for (const char* statement : {
                 "create table 人 (编号 nvarchar(20) primary key, 姓名 nvarchar(20))",
                 "create table 相片 (编号 nvarchar(20) primary key, 照片 image not null)",
                 "create view 人像 (编号, 姓名, 照片) as select r.编号, r.姓名, p.照片 from 人 r "
                 "left join 相片 p on p.编号 = r.编号",
                 "create trigger 人像_修改 instead of update on 人像 begin "
                 "update 人 set 姓名 = NEW.姓名 where 编号 = OLD.编号; "
                 "insert into 相片 select NEW.编号, NEW.照片 where NEW.照片 is not null "
                 "on conflict (编号) do update set 照片 = excluded.照片; end",
                 "create view 名单 as select 编号, 姓名 from 人",
                 "insert into 人 values ('1', '甲'), ('2', '乙')",
             })
            connection.Execute(QString::fromUtf8(statement));
    }

    QVariant value(const QString& sql) {
        ado::Recordset rs;
        rs.Open(sql, connection, ado::adOpenStatic, ado::adLockReadOnly);
        return rs.Fields(0).Value();
    }

    testsupport::TempHome home;
    ado::Connection connection;
};

TEST_F(ViewUpdate, ARowReadThroughTheViewIsWrittenThroughItsTrigger) {
    {
        ado::Recordset rs;
        rs.setCursorLocation(ado::adUseClient);
        rs.Open(QStringLiteral("select 编号, 照片 from 人像 where 编号 = '1'"), connection,
                ado::adOpenDynamic, ado::adLockOptimistic);
        rs.Fields(QStringLiteral("照片")).AppendChunk(QByteArray("new photo"));
        rs.Update(); // 相片 has no row to update: only the trigger can store it
    }
    EXPECT_EQ(value(QStringLiteral("select 照片 from 相片 where 编号 = '1'")).toByteArray(),
              QByteArray("new photo"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from 相片")).toLongLong(), 1);
    {
        ado::Recordset rs;
        rs.setCursorLocation(ado::adUseClient);
        rs.Open(QStringLiteral("select * from 人像 where 编号 = '1'"), connection, ado::adOpenDynamic,
                ado::adLockOptimistic);
        rs.Fields(QStringLiteral("姓名")).setValue(QStringLiteral("丙"));
        rs.Update();
    }
    EXPECT_EQ(value(QStringLiteral("select 姓名 from 人 where 编号 = '1'")).toString(), QStringLiteral("丙"));
    EXPECT_EQ(value(QStringLiteral("select 照片 from 人像 where 编号 = '1'")).toByteArray(),
              QByteArray("new photo"));
}

TEST_F(ViewUpdate, AViewWithoutTriggersIsWrittenInItsTable) {
    ado::Recordset rs;
    rs.setCursorLocation(ado::adUseClient);
    rs.Open(QStringLiteral("select 编号, 姓名 from 名单 where 编号 = '2'"), connection, ado::adOpenDynamic,
            ado::adLockOptimistic);
    rs.Fields(QStringLiteral("姓名")).setValue(QStringLiteral("丁"));
    rs.Update();
    EXPECT_EQ(value(QStringLiteral("select 姓名 from 人 where 编号 = '2'")).toString(), QStringLiteral("丁"));
}

TEST_F(ViewUpdate, AStatementOnTheViewReportsItsChangesAsUnknownOrNone) {
    EXPECT_EQ(connection.Execute(QStringLiteral("update 人像 set 姓名 = '戊' where 编号 = '2'")), -1);
    EXPECT_EQ(connection.Execute(QStringLiteral("update 人像 set 姓名 = '戊' where 编号 = '9'")), 0);
    EXPECT_EQ(connection.Execute(QStringLiteral("update 人 set 姓名 = '己'")), 2);
}

} // namespace
