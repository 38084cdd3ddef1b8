#include "db/ado/ConnectionString.h"

#include <gtest/gtest.h>

namespace {

TEST(ConnectionString, ReadsPairsWithCaseInsensitiveKeysAndQuotedValues) {
    using ado::detail::ConnectionString;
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

} // namespace
