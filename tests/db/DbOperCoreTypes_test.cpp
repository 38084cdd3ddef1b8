#include "db/DbOper.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(DbOperTypes, EveryListedCodeHasTheCategoryAndSecondCodeOfItsFirstRow) {
    const DbOper db;
    struct Row {
        int code;
        const char16_t* category;
        int second;
    };
    // The 30 codes that the table's second cells cover, each with the first row that matches it.
    const Row rows[] = {
        {16, u"数字", 3},       {2, u"数字", 3},        {3, u"数字", 3},      {20, u"数字", 4},
        {17, u"数字", 4},       {18, u"数字", 4},       {19, u"数字", 4},     {21, u"数字", 4},
        {4, u"数字", 6},        {5, u"数字", 7},        {6, u"数字", 5},      {14, u"数字", 5},
        {131, u"数字", 5},      {11, u"Bool", 11},      {10, u"adError", 10}, {72, u"adGUID", 15},
        {7, u"日期", 8},        {133, u"日期", 8},      {134, u"日期", 8},    {135, u"日期", 8},
        {8, u"文本", 10},       {130, u"文本", 10},     {129, u"文本", 10},   {200, u"文本", 10},
        {201, u"文本", 10},     {202, u"文本", 10},     {203, u"文本", 10},   {128, u"adBinary", 9},
        {204, u"adBinary", 17}, {205, u"adBinary", 11},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        EXPECT_EQ(db.ReturnDataType(r.code, 2), QVariant(QString::fromUtf16(r.category)));
        EXPECT_EQ(db.ReturnDataType(r.code, 3), QVariant(r.second));
        EXPECT_FALSE(db.ReturnDataType(r.code, 1).isValid());
        EXPECT_FALSE(db.ReturnDataType(r.code, 0).isValid());
        EXPECT_FALSE(db.ReturnMoType(r.code, 2).isValid());
        EXPECT_FALSE(db.ReturnMoType(r.code, 3).isValid());
    }
    // Codes outside the table have no category, also where the 16-bit cell would wrap around.
    for (const int code : {12, 139, 0, -1, 65536 + 202, 9, 132})
        EXPECT_FALSE(db.ReturnDataType(code, 2).isValid()) << code;
    EXPECT_FALSE(db.ReturnMoType(0, 2).isValid());
}

TEST(DbOperTypes, OperatorNamesMatchExactly) {
    const DbOper db;
    const std::pair<const char16_t*, const char16_t*> rows[] = {
        {u"等于", u" = "}, {u"不等于", u" <> "},   {u"小于", u" < "},    {u"小于等于", u" <= "},
        {u"大于", u" > "}, {u"大于等于", u" >= "}, {u"包含", u" like "}, {u"不包含", u" not like "},
        {u"或", u" or "},  {u"与", u" and "},
    };
    for (const auto& [name, sqlText] : rows)
        EXPECT_EQ(db.ReturnOperationSymbol(QString::fromUtf16(name)), QString::fromUtf16(sqlText));
    for (const QString& name : {u"包含 "_s, u" 等于"_s, u"like"_s, u"相等"_s, QString()})
        EXPECT_TRUE(db.ReturnOperationSymbol(name).isEmpty()) << name.toStdString();
}

} // namespace
