#include "platform/Settings.h"
#include "tests/common/TempHome.h"

#include <gtest/gtest.h>

namespace {

// On a fresh machine the client reaches SQL Server through Debian's tdsodbc.
TEST(Settings, TheDefaultOdbcDriverIsTheSystemsOwn) {
    testsupport::TempHome home;
    qunsetenv("QINGLAN_ODBC_DRIVER");
    EXPECT_EQ(platform::Settings::odbcDriver(), QStringLiteral("FreeTDS"));
}

} // namespace
