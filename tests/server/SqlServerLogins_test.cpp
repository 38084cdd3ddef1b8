// add-login on SQL Server, through FreeTDS against the stand-in that speaks SQL Server's protocol: what
// reaches the server. The stand-in answers QUOTENAME with texts of its own and runs nothing, so that
// the quoting itself and the login it makes are SQL Server's part, which no test here can show.
#include "office/Database.h"
#include "office/ServerLogins.h"
#include "tests/common/QStringPrinter.h"
#include "tests/common/TdsServer.h"
#include "tests/common/TempHome.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <memory>

namespace {

using office::ServerLogins;
using testsupport::TdsReply;
using testsupport::TdsServer;

const QString Name = QStringLiteral("kiosk]1");
const QString Password = QStringLiteral("pa'ss]word");

// A server whose role is there or not and whose logins include the new name or not; QUOTENAME's
// answers are marked, so that the statements show where each part came from.
TdsServer::Answer server(bool roleExists, bool nameTaken) {
    return [=](const QString& statement) {
        const auto oneRowIf = [](bool present) {
            return TdsReply::table({QString()}, present ? QList<QVariantList>{{1}} : QList<QVariantList>{});
        };
        if (statement.contains(QStringLiteral("SUSER_ID")))
            return oneRowIf(nameTaken);
        if (statement.contains(QStringLiteral("DATABASE_PRINCIPAL_ID")))
            return oneRowIf(roleExists);
        if (statement == QStringLiteral("select QUOTENAME(@P1)"))
            return TdsReply::table({QString()}, {{QStringLiteral("<name quoted by the server>")}});
        if (statement == QStringLiteral("select QUOTENAME(@P1, '''')"))
            return TdsReply::table({QString()}, {{QStringLiteral("<password quoted by the server>")}});
        if (statement == QStringLiteral("select QUOTENAME(DB_NAME())"))
            return TdsReply::table({QString()}, {{QStringLiteral("<database quoted by the server>")}});
        return TdsReply::uncounted();
    };
}

std::unique_ptr<office::Database> open(const TdsServer& tds) {
    auto opened =
        office::Database::open({QStringLiteral("127.0.0.1,%1").arg(tds.port()), QStringLiteral("sa"),
                                QStringLiteral("pw"), QStringLiteral("Qinglan")});
    EXPECT_TRUE(opened) << opened.message().toStdString();
    return opened ? std::move(opened).value() : nullptr;
}

// The name and the password travel as bound values only; the statements that make the login, its
// user and its membership are made of what the server's QUOTENAME answered.
TEST(SqlServerLogins, TheLoginIsMadeOfTheServersQuotingAndNeverOfTheTypedText) {
    testsupport::TempHome home;
    TdsServer tds(server(true, false));
    const std::unique_ptr<office::Database> db = open(tds);
    ASSERT_TRUE(db);
    const auto added = ServerLogins(*db).add(ServerLogins::Role::Office, Name, Password);
    ASSERT_TRUE(added) << added.message().toStdString();
    const QStringList sent = tds.statements();
    for (const QString& statement : sent) {
        EXPECT_FALSE(statement.contains(Name)) << statement.toStdString();
        EXPECT_FALSE(statement.contains(Password)) << statement.toStdString();
    }
    const QStringList made = sent.filter(QRegularExpression(QStringLiteral("^(CREATE|ALTER) ")));
    EXPECT_EQ(made, (QStringList{QStringLiteral("CREATE LOGIN <name quoted by the server> WITH PASSWORD = "
                                                "N<password quoted by the server>, DEFAULT_DATABASE = "
                                                "<database quoted by the server>"),
                                 QStringLiteral("CREATE USER <name quoted by the server> FOR LOGIN <name "
                                                "quoted by the server>"),
                                 QStringLiteral("ALTER ROLE qinglan_office_role ADD MEMBER <name quoted by "
                                                "the server>")}));
}

TEST(SqlServerLogins, AMissingRoleOrATakenNameMakesNothing) {
    testsupport::TempHome home;
    const struct {
        bool roleExists, nameTaken;
        const char* refusal;
    } cases[] = {{false, false, "数据库中没有角色 qinglan_client_role"},
                 {true, true, "登录名 kiosk]1 已经存在。"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        TdsServer tds(server(c.roleExists, c.nameTaken));
        const std::unique_ptr<office::Database> db = open(tds);
        ASSERT_TRUE(db);
        const auto added = ServerLogins(*db).add(ServerLogins::Role::Client, Name, Password);
        ASSERT_FALSE(added);
        EXPECT_TRUE(added.message().startsWith(QString::fromUtf8(c.refusal)))
            << added.message().toStdString();
        EXPECT_TRUE(
            tds.statements().filter(QRegularExpression(QStringLiteral("^(CREATE|ALTER) "))).isEmpty());
    }
}

} // namespace
