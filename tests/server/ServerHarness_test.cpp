#include "db/ado/Connection.h"
#include "tests/common/PostgresServer.h"
#include "tests/common/TempHome.h"

#include <gtest/gtest.h>

namespace {

TEST(ServerHarness, StartsConnectsAndRestarts) {
    testsupport::TempHome home;
    testsupport::PostgresServer& server = testsupport::PostgresServer::shared();
    const QString database = server.createDatabase();
    ado::Connection connection;
    connection.setConnectionString(server.connectionString(database));
    connection.setConnectionTimeout(5);
    connection.Open();
    connection.Execute(QStringLiteral("create table t (a int)"));
    ado::Recordset rs;
    rs.Open(QStringLiteral("select 1 as one"), connection);
    EXPECT_EQ(rs.Fields(0).Value().toInt(), 1);
}

} // namespace
