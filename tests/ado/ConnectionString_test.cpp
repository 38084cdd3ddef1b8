#include "db/ado/ConnectionString.h"
#include "db/ado/PasswordMask.h"

#include <gtest/gtest.h>

namespace {

TEST(ConnectionString, ReadsPairsWithCaseInsensitiveKeysAndQuotedValues) {
    using ado::ConnectionString;
    const ConnectionString parsed = ConnectionString::parse(QStringLiteral(
        " Provider = SQLOLEDB.1 ;Password=\"a;b\"\"c\";user id='x''y';Driver={SQL {x}} Server};"
        "Initial Catalog=考试;;noise;Data Source= 127.0.0.1,1433 ;PROVIDER=MSDASQL.1"));
    EXPECT_EQ(parsed.value(QStringLiteral("provider")), QStringLiteral("MSDASQL.1")); // the later one wins
    EXPECT_EQ(parsed.value(QStringLiteral("PASSWORD")), QStringLiteral("a;b\"c"));
    EXPECT_EQ(parsed.value(QStringLiteral("User ID")), QStringLiteral("x'y"));
    EXPECT_EQ(parsed.value(QStringLiteral("driver")), QStringLiteral("SQL {x} Server"));
    EXPECT_EQ(parsed.value(QStringLiteral("initial catalog")), QStringLiteral("考试"));
    EXPECT_EQ(parsed.value(QStringLiteral("Data Source")), QStringLiteral("127.0.0.1,1433"));
    EXPECT_FALSE(parsed.contains(QStringLiteral("noise")));
    EXPECT_EQ(parsed.pairs().size(), 6u);
}

TEST(ConnectionString, WrittenValuesReadBackUnchangedAfterAKey) {
    using ado::ConnectionString;
    const struct {
        const char* value;
        const char* written;
    } cases[] = {
        {"plain", "plain"}, {"pa;ss", "\"pa;ss\""}, {" sa ", "\" sa \""}, {"\"exam\"", "\"\"\"exam\"\"\""},
        {"'x", "\"'x\""},   {"{x}", "\"{x}\""},     {"a\"b", "a\"b"},     {"", ""},
        {"x=y", "x=y"},
    };
    for (const auto& c : cases) {
        const QString value = QString::fromUtf8(c.value);
        EXPECT_EQ(ConnectionString::writeValue(value), QString::fromUtf8(c.written)) << c.value;
        EXPECT_EQ(ConnectionString::readValue(ConnectionString::writeValue(value)), value) << c.value;
        const ConnectionString parsed = ConnectionString::parse(
            QStringLiteral("Password=") + ConnectionString::writeValue(value) + QStringLiteral(";User ID=u"));
        EXPECT_EQ(parsed.value(QStringLiteral("Password")), value) << c.value;
        EXPECT_EQ(parsed.value(QStringLiteral("User ID")), QStringLiteral("u")) << c.value;
    }
    EXPECT_EQ(ConnectionString::readValue(QStringLiteral("  pw ;Data Source=x")), QStringLiteral("pw"));
}

TEST(PasswordMask, HidesPasswordValuesOnly) {
    EXPECT_EQ(ado::maskPasswords(QStringLiteral("Provider=X;Password=s3cret;User ID=sa")),
              QStringLiteral("Provider=X;Password=******;User ID=sa"));
    EXPECT_EQ(ado::maskPasswords(QStringLiteral("Jet OLEDB:Database password=abc")),
              QStringLiteral("Jet OLEDB:Database password=******"));
    EXPECT_EQ(ado::maskPasswords(QStringLiteral("SERVER=h;PWD = x y;UID=u")),
              QStringLiteral("SERVER=h;PWD = ******;UID=u"));
    EXPECT_EQ(ado::maskPasswords(QStringLiteral("Login failed for user 'sa'.")),
              QStringLiteral("Login failed for user 'sa'."));
}

} // namespace
