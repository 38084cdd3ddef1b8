#include "db/ado/ConnectionString.h"
#include "db/ado/odbc/OdbcConnectionString.h"
#include "db/ado/odbc/OdbcDriverFamily.h"
#include "tests/common/QStringPrinter.h"
#include "tests/common/TempHome.h"

#include <QFile>
#include <gtest/gtest.h>

// Which driver's keys a connection gets. A program of its own: the driver manager reads its list of
// drivers once per process, so the list of this test's own must be in place before the first call.
namespace {

using namespace ado::detail::odbc;

TEST(DriverFamily, IsKnownByTheNameOrByTheLibraryRegisteredForIt) {
    testsupport::TempHome home;
    QFile ini(home.file(QStringLiteral("odbcinst.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[青岚数据库]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so\n\n"
              "[Office TDS]\nDriver=libtdsodbc.so\n\n[Other]\nDriver=libmsodbcsql-18.so\n");
    ini.close();
    qputenv("ODBCSYSINI", QFile::encodeName(home.path()));

    const struct {
        const char* name;
        DriverFamily family;
    } cases[] = {
        {"FreeTDS", DriverFamily::FreeTds},          {"PostgreSQL Unicode", DriverFamily::PsqlOdbc},
        {"PostgreSQL ANSI", DriverFamily::PsqlOdbc}, {"ODBC Driver 18 for SQL Server", DriverFamily::Other},
        {"青岚数据库", DriverFamily::PsqlOdbc}, // by its library
        {"Office TDS", DriverFamily::FreeTds},       {"Other", DriverFamily::Other},
        {"not registered", DriverFamily::Other},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(driverFamily(QString::fromUtf8(c.name)), c.family);
    }
    // The keys follow the family: psqlODBC and FreeTDS get the port apart from the host.
    const auto odbcString = [](const char* driver) {
        return sqlServerConnectionString(ado::ConnectionString::parse(QStringLiteral("Data Source=h,5433")),
                                         SqlServerDriver{QString::fromUtf8(driver), QStringLiteral("7.4")});
    };
    EXPECT_EQ(odbcString("青岚数据库"),
              QStringLiteral(
                  "DRIVER={青岚数据库};Server=h;Port=5433;UseServerSidePrepare=1;"
                  "ByteaAsLongVarBinary=1;LFConversion=0;CommLog=0;Debug=0;UseDeclareFetch=1;Fetch=100;"));
    EXPECT_EQ(odbcString("Office TDS"),
              QStringLiteral("DRIVER={Office TDS};SERVER=h;PORT=5433;TDS_Version=7.4;ClientCharset=UTF-8;"));
    EXPECT_EQ(odbcString("Other"), QStringLiteral("DRIVER={Other};SERVER=h,5433;"));
    qunsetenv("ODBCSYSINI");
}

} // namespace
