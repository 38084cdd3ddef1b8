#include "db/ado/BooleanLiterals.h"
#include "db/ado/Connection.h"
#include "db/ado/Recordset.h"
#include "tests/common/RegistrationFixture.h"
#include "tests/common/TempHome.h"

#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

QSet<QString> registrationFlags(const QString& table) {
    if (table == QStringLiteral("考生"))
        return {QStringLiteral("审核"), QStringLiteral("通过"), QStringLiteral("打印"),
                QStringLiteral("flag")};
    return {};
}

TEST(BooleanLiterals, OnlyLoneFlagTextsStoredIntoBooleanColumnsBecomeNumbers) {
    const struct {
        QString sql, expected;
    } cases[] = {
        // The statement builders' update and insert forms.
        {"update [考生] set [姓名]='True',[审核]='False',[通过]='TRUE',[理由]='' where 身份证号码='A'",
         "update [考生] set [姓名]='True',[审核]=0,[通过]=1,[理由]='' where 身份证号码='A'"},
        {"insert into [考生] ([身份证号码],[审核],[打印])values('A','True','false')",
         "insert into [考生] ([身份证号码],[审核],[打印])values('A',1,0)"},
        // Other spellings of names, several rows, letter case of the keywords, a closing semicolon.
        {"INSERT INTO 考生 (\"审核\", `打印`, FLAG) VALUES ('true', 'False', 'TRUE'), ('false', 'x', "
         "'True');",
         "INSERT INTO 考生 (\"审核\", `打印`, FLAG) VALUES (1, 0, 1), (0, 'x', 1);"},
        {"UPDATE OR REPLACE 考生 SET 审核 = 'True' WHERE 打印 = 'False'",
         "UPDATE OR REPLACE 考生 SET 审核 = 1 WHERE 打印 = 'False'"},
        // Left as they are: conditions, expressions, other texts, other tables, several statements,
        // comments, a text that only contains the word.
        {"update 考生 set 审核='True' || '' where 1=1", "update 考生 set 审核='True' || '' where 1=1"},
        {"update 考生 set 审核=('True') where 1=1", "update 考生 set 审核=('True') where 1=1"},
        {"update 考生 set 审核='It''s True'", "update 考生 set 审核='It''s True'"},
        {"update 考场 set 审核='True'", "update 考场 set 审核='True'"},
        {"update main.考生 set 审核='True'", "update main.考生 set 审核='True'"},
        {"update 考生 set 审核='True'; update 考生 set 打印='True'",
         "update 考生 set 审核='True'; update 考生 set 打印='True'"},
        {"update 考生 set 审核='True' -- note", "update 考生 set 审核='True' -- note"},
        {"select * from 考生 where 审核='True'", "select * from 考生 where 审核='True'"},
        {"insert into 考生 values ('A', 'True')", "insert into 考生 values ('A', 'True')"},
        {"update 考生 set 审核='True", "update 考生 set 审核='True"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ado::detail::rewriteBooleanLiterals(c.sql, registrationFlags), c.expected)
            << c.sql.toStdString();
}

// PostgreSQL takes the texts for a boolean but refuses SQL Server's numbers: those become its keywords,
// also in an insert without a column list when the table's columns are known.
TEST(BooleanLiterals, ForPostgreSqlOnlyLoneNumbersStoredIntoBooleanColumnsBecomeKeywords) {
    const auto columnsOf = [](const QString& table) {
        return table == QStringLiteral("考生") ? QStringList{QStringLiteral("身份证号码"),
                                                             QStringLiteral("审核"), QStringLiteral("座位号")}
                                               : QStringList();
    };
    const struct {
        QString sql, expected;
    } cases[] = {
        {"update [考生] set [审核]=1,[通过]=0,[座位号]=1,[姓名]='True' where 座位号=1",
         "update [考生] set [审核]=true,[通过]=false,[座位号]=1,[姓名]='True' where 座位号=1"},
        {"insert into 考生 (身份证号码, 审核, 打印) values ('A', 1, 0), ('B', 0, 'True')",
         "insert into 考生 (身份证号码, 审核, 打印) values ('A', true, false), ('B', false, 'True')"},
        {"insert into 考生 values ('A', 1, 1), ('B', 0, null)",
         "insert into 考生 values ('A', true, 1), ('B', false, null)"},
        // Left as they are: other numbers, expressions, conditions, other tables.
        {"update 考生 set 审核=2", "update 考生 set 审核=2"},
        {"update 考生 set 审核=1+0", "update 考生 set 审核=1+0"},
        {"select * from 考生 where 审核=1", "select * from 考生 where 审核=1"},
        {"insert into 考场 values (1, 1)", "insert into 考场 values (1, 1)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ado::detail::rewriteBooleanLiterals(c.sql, registrationFlags,
                                                      ado::detail::FlagLiterals::Keywords, columnsOf),
                  c.expected)
            << c.sql.toStdString();
}

// Through the embedded provider, without any trigger: the flags arrive as numbers, text columns keep
// the text, and the statement seen on the connection is the one the caller sent.
TEST(BooleanLiterals, EmbeddedProviderStoresFlagsAsNumbersWithoutATrigger) {
    testsupport::TempHome home;
    ado::Connection connection;
    connection.setConnectionString(QStringLiteral("Provider=SQLOLEDB.1;Data Source=") +
                                   home.sqliteDataSource());
    connection.Open();
    QStringList seen;
    connection.setStatementObserver([&seen](const QString& statement) { seen << statement; });
    connection.Execute(
        QStringLiteral("create table 考生 (身份证号码 nvarchar(18) primary key, 姓名 nvarchar(20), "
                       "审核 bit, 打印 bit)"));
    connection.Execute(QStringLiteral(
        "insert into [考生] ([身份证号码],[姓名],[审核],[打印])values('A','True','True','false')"));
    const QString update =
        QStringLiteral("update [考生] set [审核]='False',[打印]='TRUE' where 身份证号码='A'");
    connection.Execute(update);
    EXPECT_EQ(seen.back(), update);

    ado::Recordset rs;
    rs.setCursorLocation(ado::adUseClient);
    rs.Open(QStringLiteral("select typeof(姓名), typeof(审核), 审核 + 0, typeof(打印), 打印 + 0 from 考生"),
            connection, ado::adOpenDynamic, ado::adLockOptimistic);
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Fields(0).Value().toString(), QStringLiteral("text"));
    EXPECT_EQ(rs.Fields(1).Value().toString(), QStringLiteral("integer"));
    EXPECT_EQ(rs.Fields(2).Value().toInt(), 0);
    EXPECT_EQ(rs.Fields(3).Value().toString(), QStringLiteral("integer"));
    EXPECT_EQ(rs.Fields(4).Value().toInt(), 1);
}

// On the registration tables, whose flag triggers convert what other writers store as text: the
// client's update of a row through the view writes that row's columns, then 审核 (which only an update
// that sets it writes), then the database's note of when he submitted (考生_提交); no flag trigger adds
// another, and the photo, which lives in a table of its own, is left unwritten (temporary triggers count
// the row writes on the client's own connection).
TEST(BooleanLiterals, ASubmissionWritesTheCandidateRowOnce) {
    testsupport::RegistrationFixture fixture;
    ASSERT_TRUE(
        fixture.addCandidate(QStringLiteral("A"), {{QStringLiteral("照片"), QByteArray(200000, 'x')}}));
    ado::Connection connection;
    connection.setConnectionString(QStringLiteral("Provider=SQLOLEDB.1;Data Source=") +
                                   testsupport::RegistrationFixture::dataSource());
    connection.Open();
    connection.Execute(QStringLiteral("create temp table writes (n int)"));
    connection.Execute(QStringLiteral("create temp trigger counted after update on main.考生记录 begin "
                                      "insert into writes values (1); end"));
    for (const char* event : {"insert", "update", "delete"})
        connection.Execute(QStringLiteral("create temp trigger photo_%1 after %1 on main.考生照片 begin "
                                          "insert into writes values (2); end")
                               .arg(QString::fromLatin1(event)));
    connection.Execute(
        QStringLiteral("update [考生] set [姓名]='张三',[审核]='False',[通过]='False',[理由]='',"
                       "[打印]='False' where 身份证号码='A'"));
    EXPECT_EQ(fixture.value(QStringLiteral("select typeof(审核) || typeof(通过) || typeof(打印) from 考生"))
                  .toString(),
              QStringLiteral("integerintegerinteger"));

    ado::Recordset rs;
    rs.setCursorLocation(ado::adUseClient);
    rs.Open(QStringLiteral("select group_concat(n) from writes"), connection, ado::adOpenDynamic,
            ado::adLockOptimistic);
    EXPECT_EQ(rs.Fields(0).Value().toString(), QStringLiteral("1,1,1"));
}

} // namespace
