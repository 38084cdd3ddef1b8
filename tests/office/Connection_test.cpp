// The office's own login and the schema on an older database.
#include "office/ConfigFile.h"
#include "office/RegistrationSchema.h"
#include "tests/office/OfficeFixture.h"

#include <QFile>

namespace {

TEST(OfficeConnection, OfficeIniIsPreferredOverTheClientsConfiguration) {
    testsupport::RegistrationFixture fixture;
    EXPECT_EQ(office::ConfigFile::officeConnectionPath(), office::ConfigFile::clientPath());
    auto opened = office::Database::open();
    ASSERT_TRUE(opened) << opened.message().toStdString();
    EXPECT_EQ(opened.value()->config().login, QStringLiteral("demo"));

    // Office.ini names its own login, and a database that cannot be opened: that is what is used.
    ASSERT_TRUE(office::ConfigFile::write(office::ConfigFile::officePath(),
                                          {QStringLiteral("127.0.0.1,1"), QStringLiteral("office"),
                                           QStringLiteral("secret;pw"), QStringLiteral("exam")}));
    EXPECT_EQ(office::ConfigFile::officeConnectionPath(), office::ConfigFile::officePath());
    const auto refused = office::Database::open();
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.message().startsWith(QStringLiteral("数据库连接失败")))
        << refused.message().toStdString();
    EXPECT_FALSE(refused.message().contains(QStringLiteral("secret"))) << refused.message().toStdString();

    ASSERT_TRUE(
        office::ConfigFile::write(office::ConfigFile::officePath(),
                                  {testsupport::RegistrationFixture::dataSource(), QStringLiteral("office"),
                                   QStringLiteral("secret;pw"), QStringLiteral("exam")}));
    auto office = office::Database::open();
    ASSERT_TRUE(office) << office.message().toStdString();
    EXPECT_EQ(office.value()->config().login, QStringLiteral("office"));
    EXPECT_EQ(office.value()->config().password, QStringLiteral("secret;pw"));
}

TEST(OfficeConnection, InitOnAnOlderDatabaseAddsTheRoomCapacityTheSignatureAndTheAuditTable) {
    testsupport::RegistrationFixture fixture(testsupport::RegistrationFixture::Data::NoTables);
    ASSERT_TRUE(fixture.execute(QStringLiteral(
        "CREATE TABLE 考场 (编号 int NOT NULL PRIMARY KEY, 考场号 int NOT NULL, 地点 nvarchar(255))")));
    ASSERT_TRUE(fixture.execute(
        QStringLiteral("CREATE TABLE 考生 (身份证号码 nvarchar(255) NOT NULL PRIMARY KEY, 姓名 "
                       "nvarchar(255), 应聘岗位 nvarchar(255), 试卷语言 nvarchar(255), 审核 bit, "
                       "通过 bit, 打印 bit, 考场编号 int, 座位号 int)")));
    ASSERT_TRUE(fixture.execute(QStringLiteral("INSERT INTO 考场 VALUES (1, 1, '旧考场')")));
    auto opened = office::Database::open();
    ASSERT_TRUE(opened) << opened.message().toStdString();
    for (int run = 0; run < 2; ++run) {
        const auto created = office::RegistrationSchema::createTables(opened.value()->connection());
        ASSERT_TRUE(created) << created.message().toStdString();
    }
    EXPECT_EQ(
        fixture.value(QStringLiteral("SELECT count(*) FROM pragma_table_info('考场') WHERE name = '座位数'")),
        QVariant(1LL));
    EXPECT_EQ(
        fixture.value(QStringLiteral("SELECT count(*) FROM pragma_table_info('考生') WHERE name = '签名'")),
        QVariant(1LL));
    // ... and the indexes of the list's sort by a heading and of a candidate's audit rows.
    EXPECT_EQ(
        fixture.value(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name IN "
                                     "('考生_按姓名', '考生_按应聘岗位', '考生_按试卷语言', '考生_按座位号', "
                                     "'操作记录_考生')")),
        QVariant(5LL));
    EXPECT_EQ(fixture.value(QStringLiteral("SELECT 地点 FROM 考场 WHERE 编号 = 1")),
              QStringLiteral("旧考场"));
    EXPECT_EQ(fixture.value(QStringLiteral("SELECT count(*) FROM 操作记录")), QVariant(0LL));
}

} // namespace
