#pragma once

// Single-value lookup cases of DbOper, run once per engine (see DbOperCoreFixture.h).

#include "tests/db/DbOperCoreFixture.h"

namespace dbcore {

TEST_P(DbOperCoreTest, PurposeValuesWritesTheConditionInTheColumnsForm) {
    ASSERT_TRUE(exec(
        u"insert into 人员 (编号, 姓名, 年龄, 生日, 在职) values (7, 'O''Brien', 25, '2024-05-01', 1)"_s));
    struct Case {
        QString fieldY, valueY, fieldMD;
        QStringList sentAfterProbe;
        QString result;
        bool fails;
    };
    const Case cases[] = {
        {u"姓名"_s,
         u"O'Brien"_s,
         u"年龄"_s,
         {u"select 年龄 from 人员 where 姓名='O''Brien'"_s},
         u"25"_s,
         false},
        {u"编号"_s, u"7"_s, u"姓名"_s, {u"select 姓名 from 人员 where 编号=7"_s}, u"O'Brien"_s, false},
        {u"编号"_s,
         u"7 or 1=1"_s,
         u"姓名"_s,
         {u"select 姓名 from 人员 where 编号='7 or 1=1'"_s},
         QString(),
         false},
        {u"姓名"_s,
         u"无此人"_s,
         u"年龄"_s,
         {u"select 年龄 from 人员 where 姓名='无此人'"_s},
         QString(),
         false},
        // A boolean column runs no second query.
        {u"在职"_s, u"True"_s, u"姓名"_s, {}, QString(), false},
        // Dates are written in the hash form, which these engines reject.
        {u"生日"_s,
         u"2024-05-01"_s,
         u"姓名"_s,
         {u"select 姓名 from 人员 where 生日=#2024-05-01#"_s},
         QString(),
         true},
        // A Null value cannot be turned into text.
        {u"编号"_s, u"7"_s, u"照片"_s, {u"select 照片 from 人员 where 编号=7"_s}, QString(), true},
        {u"无此列"_s, u"1"_s, u"姓名"_s, {}, QString(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fieldY.toStdString() + "=" + c.valueY.toStdString() + " -> " +
                     c.fieldMD.toStdString());
        sent.clear();
        boxes.clear();
        EXPECT_EQ(db.PurposeValues(u"人员"_s, c.fieldY, c.valueY, c.fieldMD, false), c.result);
        EXPECT_EQ(boxes.count(), 0);
        EXPECT_EQ(sent, QStringList{u"select "_s + c.fieldY + u" from 人员 where 1=0"_s} + c.sentAfterProbe);
        EXPECT_EQ(db.PurposeValues(u"人员"_s, c.fieldY, c.valueY, c.fieldMD, true), c.result);
        if (c.fails) {
            expectOneErrorBox();
        } else {
            EXPECT_EQ(boxes.count(), 0);
        }
    }
}

TEST_P(DbOperCoreTest, PurposeValues2ReadsTheFirstRowThatTheConditionSelects) {
    ASSERT_TRUE(exec(u"insert into 人员 (编号, 姓名, 年龄) values (1, '甲', 20)"_s));
    ASSERT_TRUE(exec(u"insert into 人员 (编号, 姓名, 年龄) values (2, '乙', 30)"_s));
    EXPECT_EQ(db.PurposeValues2(u"人员"_s, QString(), u"姓名"_s, true), u"甲"_s);
    EXPECT_EQ(sent.last(), u"select 姓名 from 人员"_s);
    EXPECT_EQ(db.PurposeValues2(u"人员"_s, u"年龄 > 25"_s, u"姓名"_s, true), u"乙"_s);
    EXPECT_EQ(sent.last(), u"select 姓名 from 人员 where 年龄 > 25"_s);
    EXPECT_EQ(db.PurposeValues2(u"人员"_s, u"年龄 > 99"_s, u"姓名"_s, true), QString());
    EXPECT_EQ(boxes.count(), 0);

    EXPECT_EQ(db.PurposeValues2(u"人员"_s, QString(), u"无此列"_s, false), QString());
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(db.PurposeValues2(u"人员"_s, QString(), u"无此列"_s, true), QString());
    expectOneErrorBox();
    EXPECT_TRUE(lastBox().contains(u"无此列"_s)) << lastBox().toStdString();
}

} // namespace dbcore
