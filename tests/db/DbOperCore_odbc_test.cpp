// The DbOper cases through the ODBC provider with the SQLite3 ODBC driver, and an unreachable SQL
// Server through FreeTDS.

#include "tests/db/DbOperCoreLookupCases.h"
#include "tests/db/DbOperCoreRecordCases.h"
#include "tests/db/DbOperCoreStatementCases.h"

#include <QElapsedTimer>

namespace dbcore {

INSTANTIATE_TEST_SUITE_P(Odbc, DbOperCoreTest, testing::Values(Engine::Odbc), engineName);

TEST(DbOperSqlServer, UnreachableServerFailsWithinTheTimeOutWithTheDriversMessage) {
    testsupport::TempHome home;
    testsupport::MessageRecorder boxes;
    DbOper db;
    // Port 1 on loopback: nothing listens there.
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(db.OpenDataBaseSqlServer(u"127.0.0.1,1"_s, u"sa"_s, u"s3cret"_s, u"报名"_s, true));
    EXPECT_LT(clock.elapsed(), 8000) << "the connection time-out is 5 seconds";
    EXPECT_FALSE(db.State());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, u"错误信息"_s);
    EXPECT_EQ(boxes.last().icon, toolkit::MsgIcon::Critical);
    // The candidate reads the client's sentence; the driver's own words are under the details.
    EXPECT_EQ(boxes.last().text, u"数据库操作失败,请稍后重试或联系人事部门！"_s);
    EXPECT_TRUE(boxes.last().details.contains(u"FreeTDS"_s)) << boxes.last().details.toStdString();
    EXPECT_TRUE(boxes.last().details.contains(u"SQLSTATE：08S01"_s)) << boxes.last().details.toStdString();
    EXPECT_FALSE(boxes.last().details.contains(u"s3cret"_s));

    boxes.clear();
    ado::RecordsetPtr rs;
    EXPECT_FALSE(db.Query(u"参数"_s, rs, false)) << "reconnecting fails the same way, silently";
    EXPECT_EQ(boxes.count(), 0);
}

} // namespace dbcore
