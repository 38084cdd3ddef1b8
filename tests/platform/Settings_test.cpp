#include "platform/ProgramFolder.h"
#include "platform/Settings.h"
#include "tests/common/TempHome.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

void writeSettings(const testsupport::TempHome& home, const QByteArray& text) {
    QFile f(home.file(QStringLiteral("Model/Settings.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

TEST(Settings, DefaultsOnAFreshMachine) {
    testsupport::TempHome home;
    qunsetenv("QINGLAN_CONFIG_KEY");
    qunsetenv("QINGLAN_ODBC_DRIVER");
    qunsetenv("QINGLAN_CODEPAGE");
    qunsetenv("QINGLAN_PRINTER");
    EXPECT_EQ(platform::Settings::configKey(), QStringLiteral("KESTA"));
    EXPECT_EQ(platform::Settings::odbcDriver(), platform::Settings::defaultOdbcDriver());
    EXPECT_EQ(platform::Settings::codePage(), QStringLiteral("GBK"));
    EXPECT_TRUE(platform::Settings::printer().isEmpty());
}

TEST(Settings, EnvironmentOverIniOverDefault) {
    testsupport::TempHome home;
    writeSettings(home, "[Qinglan]\nConfigKey=FROMINI\nCodePage=GB18030\n");
    qunsetenv("QINGLAN_CONFIG_KEY");
    qunsetenv("QINGLAN_CODEPAGE");
    EXPECT_EQ(platform::Settings::configKey(), QStringLiteral("FROMINI"));
    qputenv("QINGLAN_CONFIG_KEY", "FROMENV");
    EXPECT_EQ(platform::Settings::configKey(), QStringLiteral("FROMENV"));
    EXPECT_EQ(platform::Settings::codePage(), QStringLiteral("GB18030"));
    qunsetenv("QINGLAN_CONFIG_KEY");
}

TEST(ProgramFolder, FollowsQinglanHome) {
    testsupport::TempHome home;
    EXPECT_EQ(platform::programFolder(), home.path());
    EXPECT_EQ(platform::programPath(QStringLiteral("Model/Config.ini")),
              home.file(QStringLiteral("Model/Config.ini")));
}

} // namespace
