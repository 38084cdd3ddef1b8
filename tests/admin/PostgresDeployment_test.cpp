// qinglan-admin setting up a registration database on PostgreSQL as a department does: config with
// the server's host and port, init-db, add-login; the tests' own server, psqlODBC's default options.
#include "db/ado/Connection.h"
#include "db/ado/Error.h"
#include "office/Database.h"
#include "office/Statements.h"
#include "support/PasswordHash.h"
#include "tests/admin/AdminProcess.h"
#include "tests/common/CandidateKey.h"
#include "tests/common/PostgresServer.h"
#include "tests/common/QStringPrinter.h"
#include "tests/common/RegistrationFixture.h"

#include <memory>

namespace {

using office::statements::scalar;
using testsupport::PostgresServer;

const QStringList tables{QStringLiteral("考生"), QStringLiteral("参数"),     QStringLiteral("词典"),
                         QStringLiteral("考场"), QStringLiteral("登录尝试"), QStringLiteral("操作记录")};

// "name type null|not null default" for each column of `table` in the embedded script's database, in
// PostgreSQL's words: ASCII names folded to lower case, SQL Server's type names as the server's own.
QStringList embeddedColumns(testsupport::RegistrationFixture& fixture, const QString& table) {
    QStringList columns;
    const int count =
        fixture.value(QStringLiteral("select count(*) from pragma_table_info(?)"), {table}).toInt();
    for (int i = 0; i < count; ++i) {
        // The embedded 考生 is a view: each column but the photo, which may be missing, is declared in
        // 考生记录 behind it.
        const QString name =
            fixture.value(QStringLiteral("select name from pragma_table_info(?) where cid = ?"), {table, i})
                .toString();
        const bool behindView = table == QStringLiteral("考生") && name != QStringLiteral("照片");
        const auto at = [&](const char* column) {
            return fixture
                .value(QStringLiteral("select %1 from pragma_table_info(?) where name = ?")
                           .arg(QLatin1String(column)),
                       {behindView ? QStringLiteral("考生记录") : table, name})
                .toString();
        };
        QString type = at("lower(type)");
        const bool flag = type == QStringLiteral("bit");
        type.replace(QStringLiteral("nvarchar"), QStringLiteral("character varying"));
        if (type == QStringLiteral("int") || type == QStringLiteral("integer"))
            type = QStringLiteral("integer");
        else if (flag)
            type = QStringLiteral("boolean");
        else if (type == QStringLiteral("image"))
            type = QStringLiteral("bytea");
        else if (type == QStringLiteral("ntext"))
            type = QStringLiteral("text");
        QString fallback = at("dflt_value");
        if (flag && !fallback.isEmpty())
            fallback = fallback == QStringLiteral("0") ? QStringLiteral("false") : QStringLiteral("true");
        const bool notNull = at("\"notnull\"") == QStringLiteral("1") || at("pk") != QStringLiteral("0");
        columns << QStringLiteral("%1 %2 %3 %4")
                       .arg(at("name").toLower(), type,
                            notNull ? QStringLiteral("not null") : QStringLiteral("null"), fallback);
    }
    return columns;
}

class PostgresDeployment : public ::testing::Test {
protected:
    void SetUp() override {
        database = server.createDatabase();
        ASSERT_EQ(configure(server.user(), server.password()).exitCode, 0);
        check.setConnectionString(server.connectionString(database));
        check.Open();
    }

    AdminRun admin(const QStringList& words, const QByteArray& input = {}) {
        return runAdmin(home.path(), words, input);
    }
    AdminRun configure(const QString& login, const QString& password) {
        return admin({QStringLiteral("config"), QStringLiteral("--server"), server.clientServer(),
                      QStringLiteral("--login"), login, QStringLiteral("--database"), database},
                     password.toUtf8() + '\n');
    }
    // The same columns as embeddedColumns(), as the server describes them.
    QStringList serverColumns(const QString& table) {
        QStringList columns;
        const int count = scalar(check,
                                 QStringLiteral("select count(*) from information_schema.columns where "
                                                "table_schema = 'public' and table_name = ?"),
                                 {table})
                              .toInt();
        for (int i = 1; i <= count; ++i)
            columns << scalar(check,
                              QStringLiteral(
                                  "select column_name || ' ' || data_type || coalesce('(' || "
                                  "character_maximum_length || ')', '') || ' ' || case is_nullable "
                                  "when 'NO' then 'not null' else 'null' end || ' ' || "
                                  "coalesce(column_default, '') from information_schema.columns where "
                                  "table_schema = 'public' and table_name = ? and ordinal_position = ?"),
                              {table, i})
                           .toString();
        return columns;
    }
    // A connection of `login` as the client's machines make it.
    std::unique_ptr<ado::Connection> connectAs(const QString& login, const QString& password) {
        auto connection = std::make_unique<ado::Connection>();
        connection->setConnectionString(
            office::Database::connectionString({server.clientServer(), login, password, database}));
        connection->setConnectionTimeout(5);
        connection->Open();
        return connection;
    }

    testsupport::TempHome home;
    testsupport::ClientDriver driver;
    PostgresServer& server = PostgresServer::shared();
    QString database;
    ado::Connection check; // the server's superuser, for looking at what the tool made
};

TEST_F(PostgresDeployment, InitDbTwiceMakesTheTablesOfTheOtherScriptsInTheServersTypes) {
    for (int run = 0; run < 2; ++run) {
        const AdminRun initialised = admin({QStringLiteral("init-db"), QStringLiteral("--demo")});
        ASSERT_EQ(initialised.exitCode, 0) << initialised;
    }
    testsupport::RegistrationFixture embedded(testsupport::RegistrationFixture::Data::Demo);
    for (const QString& table : tables) {
        SCOPED_TRACE(table.toStdString());
        EXPECT_EQ(serverColumns(table), embeddedColumns(embedded, table));
    }
    const QList<qlonglong> demoRows = embedded.rowCounts();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(scalar(check, QStringLiteral("select count(*) from ") + tables[i]).toLongLong(),
                  demoRows[i])
            << tables[i].toStdString();
    EXPECT_EQ(
        scalar(check, QStringLiteral("select count(*) from pg_indexes where indexdef like 'CREATE UNIQUE "
                                     "INDEX %' and indexname in ('考生_座位', '考场_考场号')"))
            .toInt(),
        2);

    // A new row keeps its number only, whoever inserts it, and its password moves out of 考生 to wait
    // for init-db's hash; one seat holds one candidate.
    check.Execute(
        QStringLiteral("insert into 考生 (身份证号码, 登录密码, 审核, 通过, 考场编号, 座位号, 签名) "
                       "values ('110', 'typed', true, true, 1, 5, 'forged')"));
    EXPECT_EQ(
        scalar(check, QStringLiteral("select concat_ws('|', 登录密码, 审核, 通过, 考场编号, 座位号, 签名, "
                                     "打印) from 考生 where 身份证号码 = '110'"))
            .toString(),
        QStringLiteral("f|f|f"));
    EXPECT_EQ(scalar(check, QStringLiteral("select 明文 from 登录凭据 where 身份证号码 = '110'")).toString(),
              QStringLiteral("typed"));
    check.Execute(QStringLiteral("insert into 考生 (身份证号码) values ('120'), ('130')"));
    check.Execute(QStringLiteral("update 考生 set 考场编号 = 1, 座位号 = 5 where 身份证号码 = '120'"));
    EXPECT_THROW(
        check.Execute(QStringLiteral("update 考生 set 考场编号 = 1, 座位号 = 5 where 身份证号码 = '130'")),
        ado::Error);
}

// A database in another encoding than UTF-8 cannot hold every name: init-db refuses it, says how to
// make one that can, and makes nothing (the server would fail on the first Chinese name, in English).
TEST_F(PostgresDeployment, InitDbRefusesADatabaseThatCannotHoldEveryCharacter) {
    const QString latin = database + QStringLiteral("_latin1");
    check.Execute(QStringLiteral("create database %1 encoding 'LATIN1' lc_collate 'C' lc_ctype 'C' template "
                                 "template0")
                      .arg(latin));
    database = latin;
    ASSERT_EQ(configure(server.user(), server.password()).exitCode, 0);
    const AdminRun refused = admin({QStringLiteral("init-db"), QStringLiteral("--demo")});
    EXPECT_EQ(refused.exitCode, 1) << refused;
    EXPECT_TRUE(refused.err.contains(QStringLiteral("LATIN1")) &&
                refused.err.contains(QStringLiteral("UTF8")))
        << refused;
    ado::Connection inLatin;
    inLatin.setConnectionString(server.connectionString(latin));
    inLatin.Open();
    EXPECT_EQ(scalar(inLatin, QStringLiteral("select count(*) from information_schema.tables where "
                                             "table_schema = 'public'"))
                  .toInt(),
              0);
}

// Each login gets its role's grants: the client reads and fills in, never seats or signs; the office
// seats and writes the audit rows, which nobody changes. The name reaches the server as given, the
// password as its SCRAM verifier only: the tool's session would have the server store an MD5 hash.
TEST_F(PostgresDeployment, AddLoginMakesLoginsWithTheirRolesGrants) {
    ASSERT_EQ(admin({QStringLiteral("init-db"), QStringLiteral("--demo")}).exitCode, 0);
    check.Execute(QStringLiteral("alter database %1 set password_encryption = 'md5'").arg(database));
    const QString client = QStringLiteral("考生机 \"一号\" --");
    const QString clientPassword = QStringLiteral("pa'ss w0rd\\");
    const QString office = QStringLiteral("office_%1").arg(database);
    const AdminRun added = admin({QStringLiteral("add-login"), QStringLiteral("client"), client},
                                 clientPassword.toUtf8() + '\n');
    ASSERT_EQ(added.exitCode, 0) << added;
    EXPECT_FALSE(added.out.contains(clientPassword)) << added;
    ASSERT_EQ(
        admin({QStringLiteral("add-login"), QStringLiteral("office"), office}, "office-secret\n").exitCode,
        0);
    EXPECT_TRUE(scalar(check, QStringLiteral("select rolpassword from pg_authid where rolname = ?"), {client})
                    .toString()
                    .startsWith(QStringLiteral("SCRAM-SHA-256$4096:")));
    check.Execute(QStringLiteral("insert into 考生 (身份证号码, 登录密码) values ('110', ?)"),
                  {support::PasswordHash::make(QStringLiteral("candidate-pw"))});

    const std::unique_ptr<ado::Connection> asClient = connectAs(client, clientPassword);
    EXPECT_EQ(scalar(*asClient, QStringLiteral("select count(*) from 参数")).toInt(), 4);
    // The candidate's row is his once the session proved his password.
    EXPECT_EQ(asClient->Execute(QStringLiteral("update 考生 set 姓名 = 'x' where 身份证号码 = '110'")), 0);
    ado::Recordset parameters;
    parameters.Open(testsupport::signInParameters(QStringLiteral("110")), *asClient, ado::adOpenStatic,
                    ado::adLockReadOnly);
    const QString key = testsupport::candidateKey(
        QStringLiteral("candidate-pw"), parameters.Fields(0).Value().toString(),
        parameters.Fields(1).Value().toULongLong(), parameters.Fields(2).Value().toULongLong());
    EXPECT_EQ(scalar(*asClient, testsupport::signInWith(QStringLiteral("110"), key)).toString(),
              QStringLiteral("通过"));
    EXPECT_GT(scalar(*asClient, QStringLiteral("select count(*) from 字段规则 where 必填")).toInt(), 0);
    EXPECT_EQ(asClient->Execute(QStringLiteral("update [考生] set [姓名]='王𠮷',[审核]='False' where "
                                               "[身份证号码]='110'")),
              1);
    const char* refusedToClient[] = {"update 考生 set 座位号 = 1 where 身份证号码 = '110'",
                                     "update 考生 set 签名 = 'x' where 身份证号码 = '110'",
                                     "insert into 操作记录 (时间, 操作) values ('now', 'x')",
                                     "insert into 签到 (身份证号码, 时间) values ('110', 'now')",
                                     "delete from 字段规则",
                                     "delete from 考生"};
    for (const char* statement : refusedToClient)
        EXPECT_THROW(asClient->Execute(QString::fromUtf8(statement)), ado::Error) << statement;

    const std::unique_ptr<ado::Connection> asOffice = connectAs(office, QStringLiteral("office-secret"));
    EXPECT_EQ(asOffice->Execute(
                  QStringLiteral("update 考生 set 考场编号 = 1, 座位号 = 1 where 身份证号码 = '110'")),
              1);
    EXPECT_EQ(
        asOffice->Execute(QStringLiteral("insert into 操作记录 (时间, 操作) values ('now', '安排座位')")), 1);
    EXPECT_EQ(asOffice->Execute(QStringLiteral("insert into 签到 (身份证号码, 时间) values ('110', 'now')")),
              1);
    EXPECT_EQ(asOffice->Execute(QStringLiteral("update 字段规则 set 必填 = ? where 字段 = '姓名'"), {false}),
              1);
    EXPECT_THROW(asOffice->Execute(QStringLiteral("update 操作记录 set 操作 = 'x'")), ado::Error);
    EXPECT_THROW(asOffice->Execute(QStringLiteral("delete from 考生")), ado::Error);
    EXPECT_EQ(scalar(check, QStringLiteral("select count(*) from 考生")).toInt(), 1);
    // The audit trail only grows, also for the server's superuser.
    for (const char* statement :
         {"update 操作记录 set 操作 = 'x'", "delete from 操作记录", "truncate 操作记录"})
        EXPECT_THROW(check.Execute(QString::fromUtf8(statement)), ado::Error) << statement;
    EXPECT_EQ(scalar(check, QStringLiteral("select string_agg(操作, ',') from 操作记录")).toString(),
              QStringLiteral("安排座位"));

    // A taken name, a role that is not one and a name no client could log in with are refused; a wrong
    // password opens nothing.
    const AdminRun again = admin({QStringLiteral("add-login"), QStringLiteral("client"), office}, "other\n");
    EXPECT_EQ(again.exitCode, 1) << again;
    EXPECT_TRUE(again.err.contains(QStringLiteral("已经存在"))) << again;
    EXPECT_EQ(
        admin({QStringLiteral("add-login"), QStringLiteral("root"), QStringLiteral("x")}, "y\n").exitCode, 2);
    EXPECT_THROW(connectAs(office, QStringLiteral("other")), ado::Error);
    // psqlODBC could not log in with a name that its connection string must quote.
    const AdminRun unquotable =
        admin({QStringLiteral("add-login"), QStringLiteral("client"), QStringLiteral("a;b")}, "y\n");
    EXPECT_EQ(unquotable.exitCode, 1) << unquotable;
    // A password whose verifier the server's normalisation could make otherwise.
    const AdminRun unicode = admin(
        {QStringLiteral("add-login"), QStringLiteral("client"), QStringLiteral("ab")}, "密码ｐａｓｓ\n");
    EXPECT_EQ(unicode.exitCode, 1) << unicode;
    EXPECT_EQ(scalar(check, QStringLiteral("select count(*) from pg_roles where rolname = 'a;b'")).toInt(),
              0);
}

} // namespace
