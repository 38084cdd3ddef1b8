#include "db/ColumnCategory.h"
#include "db/SqlLiteral.h"
#include "db/StatementKind.h"
#include "tests/common/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(SqlLiteral, BareAndHashFormsOnlyForPlainValues) {
    struct Case {
        QString value;
        QString number; // as numberLiteral writes it
        QString date;   // as hashDateLiteral writes it
    };
    const Case cases[] = {
        {u"25"_s, u"25"_s, u"#25#"_s},
        {u" -3.50 "_s, u" -3.50 "_s, u"# -3.50 #"_s}, // a sign is also a date separator
        {u"+7"_s, u"+7"_s, u"'+7'"_s},
        {u"2024-05-01 08:30:00"_s, u"'2024-05-01 08:30:00'"_s, u"#2024-05-01 08:30:00#"_s},
        {u"2024/5/1"_s, u"'2024/5/1'"_s, u"#2024/5/1#"_s},
        {u"1.5."_s, u"'1.5.'"_s, u"#1.5.#"_s},
        {u"5."_s, u"'5.'"_s, u"#5.#"_s},
        {u".5"_s, u"'.5'"_s, u"#.5#"_s},
        {u"-"_s, u"'-'"_s, u"'-'"_s},
        {u" - / : "_s, u"' - / : '"_s, u"' - / : '"_s},
        {u"1e5"_s, u"'1e5'"_s, u"'1e5'"_s},
        {u"0x1F"_s, u"'0x1F'"_s, u"'0x1F'"_s},
        {u"1,000"_s, u"'1,000'"_s, u"'1,000'"_s},
        {u"25;drop table x"_s, u"'25;drop table x'"_s, u"'25;drop table x'"_s},
        {u"1#"_s, u"'1#'"_s, u"'1#'"_s},
        {u"１２"_s, u"'１２'"_s, u"'１２'"_s}, // full-width digits are not plain
        {u"1\t"_s, u"'1\t'"_s, u"'1\t'"_s},
        {u"O'Brien"_s, u"'O''Brien'"_s, u"'O''Brien'"_s},
        {u""_s, u"''"_s, u"''"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        EXPECT_EQ(sql::numberLiteral(c.value), c.number);
        EXPECT_EQ(sql::hashDateLiteral(c.value), c.date);
    }
}

TEST(SqlLiteral, EachBuilderWritesTheFormOfItsCategory) {
    struct Case {
        const char16_t* category;
        QString value;
        QString insert;
        std::optional<QString> assignment, comparison, lookup;
    };
    const auto none = std::nullopt;
    const Case cases[] = {
        {u"数字", u"25"_s, u"25"_s, u"25"_s, u"=25"_s, u"25"_s},
        {u"数字", u""_s, u"Null"_s, u"null"_s, u"=null"_s, u"''"_s},
        {u"数字", u"2a"_s, u"'2a'"_s, u"'2a'"_s, u"='2a'"_s, u"'2a'"_s},
        {u"文本", u"it's"_s, u"'it''s'"_s, u"'it''s'"_s, u"='it''s'"_s, u"'it''s'"_s},
        {u"文本", u""_s, u"Null"_s, u"''"_s, u"=''"_s, u"''"_s},
        {u"文本", u" "_s, u"' '"_s, u"' '"_s, u"=' '"_s, u"' '"_s},
        {u"日期", u"2024-05-01"_s, u"'2024-05-01'"_s, u"'2024-05-01'"_s, u"=#2024-05-01#"_s,
         u"#2024-05-01#"_s},
        {u"日期", u""_s, u"Null"_s, u"null"_s, u"=null"_s, u"''"_s},
        {u"Bool", u"False"_s, u"'False'"_s, u"'False'"_s, none, none},
        {u"Bool", u""_s, u"Null"_s, u"''"_s, none, none},
    };
    for (const Case& c : cases) {
        const QString category = QString::fromUtf16(c.category);
        SCOPED_TRACE((category + u" / "_s + c.value).toStdString());
        EXPECT_EQ(sql::insertValue(category, c.value), c.insert);
        EXPECT_EQ(sql::assignedValue(category, c.value), c.assignment);
        EXPECT_EQ(sql::comparedValue(category, c.value), c.comparison);
        EXPECT_EQ(sql::lookupValue(category, c.value), c.lookup);
    }
    for (const QString& category : {u"adError"_s, u"adGUID"_s, u"adBinary"_s, QString()}) {
        SCOPED_TRACE(category.toStdString());
        EXPECT_EQ(sql::insertValue(category, u"1"_s), u"'1'"_s);
        EXPECT_EQ(sql::insertValue(category, QString()), u"Null"_s);
        EXPECT_FALSE(sql::assignedValue(category, u"1"_s));
        EXPECT_FALSE(sql::comparedValue(category, u"1"_s));
        EXPECT_FALSE(sql::lookupValue(category, u"1"_s));
    }
}

TEST(StatementKind, KeywordsCountOnlyInsideTheFirstTenCharacters) {
    using sql::StatementKind;
    using sql::SurroundingSpaces;
    struct Case {
        QString statement;
        StatementKind trimmed, kept;
    };
    const auto Action = StatementKind::Action;
    const auto Query = StatementKind::Query;
    const Case cases[] = {
        {u"  INSERT INTO t VALUES (1)"_s, Action, Action},
        {u"    update t set a=1"_s, Action, Action},
        {u"     update t set a=1"_s, Action, Query},
        {u"select * into t2 from t"_s, Query, Query}, // "into" starts at the 10th character
        {u"select a from t"_s, Query, Query},
        {u"t where x='delete'"_s, Query, Query},
        {u"backup_log"_s, Action, Action},
        {u"Restore"_s, Action, Action},
        {u"12345drop"_s, Action, Action},
        {u"1234567drop"_s, Query, Query}, // the keyword runs past the tenth character
        {u"exec p"_s, Query, Query},
        {u"with t as (select 1) select * from t"_s, Query, Query},
        {u"参数"_s, Query, Query},
        {u""_s, Query, Query},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement.toStdString());
        EXPECT_EQ(sql::classifyStatement(c.statement, SurroundingSpaces::Trimmed), c.trimmed);
        EXPECT_EQ(sql::classifyStatement(c.statement, SurroundingSpaces::Kept), c.kept);
    }
    EXPECT_EQ(sql::querySource(u"参数"_s), u"select * from 参数"_s);
    EXPECT_EQ(sql::querySource(u"  SeLeCt 1"_s), u"  SeLeCt 1"_s);
    EXPECT_EQ(sql::querySource(u"selection"_s), u"selection"_s); // begins with the six letters
    EXPECT_EQ(sql::querySource(u"\tselect 1"_s), u"select * from \tselect 1"_s);
}

} // namespace
