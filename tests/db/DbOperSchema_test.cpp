#include "tests/db/DbOperSchemaCases.h"

namespace dbschema {

INSTANTIATE_TEST_SUITE_P(Embedded, Schema, testing::Values(dbcore::Engine::Embedded), dbcore::engineName);

TEST(CompactAccessDatabase, NeedsAnEngineThatIsNotHere) {
    DbOper db;
    struct Case {
        QString path;
        bool result;
        QString temporary; // named in the message; empty: no message
    } cases[] = {
        {QStringLiteral("D:\\data\\exam.mdb"), false, QStringLiteral("D:\\data\\exam.~mdb")},
        {QStringLiteral("D:\\data\\exam"), false, QStringLiteral("D:\\data\\exam.~")},
        {QStringLiteral("/srv/data/exam.mdb"), false, QStringLiteral("/srv/data/exam.~mdb")},
        {QStringLiteral("exam.mdb"), true, QString()},               // no folder
        {QStringLiteral("D:\\data\\exam.old.mdb"), true, QString()}, // more than one dot
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        testsupport::MessageRecorder boxes;
        EXPECT_EQ(db.CompactAccessDatabase(c.path, QStringLiteral("secret"), false), c.result);
        EXPECT_EQ(boxes.count(), 0);
        EXPECT_EQ(db.CompactAccessDatabase(c.path, QString(), true), c.result);
        if (c.temporary.isEmpty()) {
            EXPECT_EQ(boxes.count(), 0);
            continue;
        }
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, QStringLiteral("错误提示"));
        EXPECT_EQ(boxes.last().icon, toolkit::MsgIcon::Information);
        EXPECT_EQ(boxes.last().buttons, toolkit::MsgButtons::Ok);
        EXPECT_TRUE(boxes.last().text.contains(c.temporary)) << boxes.last().text.toStdString();
        EXPECT_FALSE(boxes.last().text.contains(QStringLiteral("secret")));
    }
}

} // namespace dbschema
