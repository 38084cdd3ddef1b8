#include "db/DbOper.h"
#include "tests/common/MessageRecorder.h"
#include "tests/common/PostgresServer.h"
#include "tests/common/QStringPrinter.h"
#include "tests/common/TempHome.h"

#include <gtest/gtest.h>

// The client against PostgreSQL as a department deploys it: Model/Config.ini written by
// `qinglan-admin config --server 127.0.0.1,PORT`, the driver setting "PostgreSQL Unicode", psqlODBC with
// its default options.
namespace {

class ClientStatements : public ::testing::Test {
protected:
    void SetUp() override {
        database = server.createDatabase();
        ASSERT_TRUE(
            db.OpenDataBaseSqlServer(server.clientServer(), server.user(), server.password(), database, true))
            << db.LastFailure().toStdString();
    }

    // The first column of the first row of `sql`, as text.
    QString scalar(const QString& sql) {
        ado::RecordsetPtr rs;
        if (!db.Query(sql, rs, false) || !rs || rs->Eof())
            return QStringLiteral("(none: %1)").arg(db.LastFailure());
        return rs->Fields(0).Value().toString();
    }

    testsupport::TempHome home;
    testsupport::MessageRecorder boxes;
    testsupport::ClientDriver driver;
    testsupport::PostgresServer& server = testsupport::PostgresServer::shared();
    QString database;
    DbOper db;
};

// The server's host and port reach psqlODBC as its own keys: the client connects to the test server on
// its port, not to a host named after the port.
TEST_F(ClientStatements, ConfigurationWithHostAndPortReachesTheServer) {
    EXPECT_EQ(scalar(QStringLiteral("select current_database()")), database);
    EXPECT_EQ(scalar(QStringLiteral("select inet_server_port()")), QString::number(server.port()));
    EXPECT_EQ(boxes.count(), 0);
}

} // namespace
