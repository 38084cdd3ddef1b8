#include "db/ado/Connection.h"
#include "db/ado/Error.h"
#include "db/ado/Recordset.h"
#include "tests/ado/EngineFixture.h"
#include "tests/common/QStringPrinter.h"
#include "tests/common/TdsServer.h"
#include "tests/common/TempHome.h"

#include <gtest/gtest.h>

// The production driver, FreeTDS, against a stand-in that speaks SQL Server's protocol: what it makes
// of the server's answers where no SQL Server can run.
namespace {

using adotest::description;
using testsupport::TdsReply;
using testsupport::TdsServer;

class FreeTds : public ::testing::Test {
protected:
    void open(TdsServer& server) {
        connection.setConnectionString(server.connectionString());
        connection.setConnectionTimeout(5);
        connection.Open();
    }

    testsupport::TempHome home;
    ado::Connection connection;
};

// SQL Server under SET NOCOUNT ON ends a statement without a count of rows: the driver reports -1.
TEST_F(FreeTds, RowCountsAreTheServersOrUnknown) {
    const struct {
        TdsReply reply;
        qint64 reported;
    } cases[] = {{TdsReply::counted(2), 2}, {TdsReply::counted(0), 0}, {TdsReply::uncounted(), -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reported);
        TdsServer server([&](const QString&) { return c.reply; });
        open(server);
        EXPECT_EQ(connection.Execute(QStringLiteral("update 考生 set 姓名 = ? where 身份证号码 = ?"),
                                     {QStringLiteral("甲"), QStringLiteral("110")}),
                  c.reported);
        EXPECT_EQ(connection.Execute(QStringLiteral("delete from 考生")), c.reported);
        connection.Close();
    }
}

// A recordset's update that the server does not count is checked by looking for the row by the key
// columns it left alone: found, the update stands; gone, it is reported as not found. A row whose key
// changed too is taken as stored, since the statement reported no error.
TEST_F(FreeTds, UpdateThatTheServerDoesNotCountLooksForTheRow) {
    const struct {
        const char* changed;
        int found;
        const char* failure;
        const char* lookup;
    } cases[] = {
        {"姓名", 1, nullptr, "SELECT COUNT(*) FROM [考生] WHERE [身份证号码] = @P1"},
        {"姓名", 0, "没有找到要更新的记录：它可能已被修改或删除。",
         "SELECT COUNT(*) FROM [考生] WHERE [身份证号码] = @P1"},
        {"身份证号码", 0, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.changed);
        TdsServer server([&](const QString& statement) {
            if (statement.startsWith(QStringLiteral("select 身份证号码")))
                return TdsReply::table({QStringLiteral("身份证号码"), QStringLiteral("姓名")},
                                       {{QStringLiteral("110"), QStringLiteral("甲")}});
            if (statement == QStringLiteral("exec sp_pkeys"))
                return TdsReply::table(
                    {QStringLiteral("TABLE_QUALIFIER"), QStringLiteral("TABLE_OWNER"),
                     QStringLiteral("TABLE_NAME"), QStringLiteral("COLUMN_NAME"), QStringLiteral("KEY_SEQ"),
                     QStringLiteral("PK_NAME")},
                    {{QStringLiteral("Qinglan"), QStringLiteral("dbo"), QStringLiteral("考生"),
                      QStringLiteral("身份证号码"), 1, QStringLiteral("PK_考生")}});
            if (statement.startsWith(QStringLiteral("SELECT COUNT(*)")))
                return TdsReply::table({QString()}, {{c.found}});
            return TdsReply::uncounted();
        });
        open(server);
        ado::Recordset rs;
        rs.Open(QStringLiteral("select 身份证号码, 姓名 from 考生"), connection, ado::adOpenDynamic,
                ado::adLockOptimistic);
        rs.Fields(QString::fromUtf8(c.changed)).setValue(QStringLiteral("120"));
        EXPECT_EQ(description([&] { rs.Update(); }),
                  c.failure ? QString::fromUtf8(c.failure) : adotest::noFailure());
        const QStringList sent = server.statements();
        ASSERT_GE(sent.size(), 3);
        EXPECT_TRUE(sent[sent.size() - (c.lookup ? 2 : 1)].startsWith(QStringLiteral("UPDATE [考生] SET ")))
            << sent.join(u'\n').toStdString();
        if (c.lookup) {
            EXPECT_EQ(sent.back(), QString::fromUtf8(c.lookup));
        }
        connection.Close();
    }
}

} // namespace
