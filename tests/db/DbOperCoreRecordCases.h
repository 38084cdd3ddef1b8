#pragma once

// Insert, update and duplicate-check cases of DbOper, run once per engine (see DbOperCoreFixture.h).

#include "db/ado/Messages.h"
#include "tests/db/DbOperCoreFixture.h"

namespace dbcore {

inline const QStringList allColumns = {u"编号"_s, u"姓名"_s, u"年龄"_s, u"生日"_s, u"在职"_s, u"照片"_s};
inline const QString typeProbe = u"select * from 人员 where 1=0"_s;

TEST_P(DbOperCoreTest, InsertWritesEachValueInItsColumnsForm) {
    ado::RecordsetPtr rs;
    ASSERT_TRUE(db.EditInsert(u"人员"_s, allColumns,
                              {u"1"_s, u"O'Brien"_s, u"25"_s, u"2024-05-01"_s, u"False"_s, u""_s}, rs, true))
        << lastBox().toStdString();
    EXPECT_EQ(sent, (QStringList{typeProbe, u"insert into [人员] ([编号],[姓名],[年龄],[生日],[在职],[照片])"
                                            u"values(1,'O''Brien',25,'2024-05-01','False',Null)"_s}));
    ASSERT_TRUE(rs) << "the type probe is handed back";
    EXPECT_EQ(rs->RecordCount(), 0);
    EXPECT_EQ(scalar(u"select 姓名 from 人员 where 编号=1"_s).toString(), u"O'Brien"_s);
    EXPECT_EQ(scalar(u"select 年龄 from 人员 where 编号=1"_s).toInt(), 25);

    // Empty values are Null whatever the category; a number that is not plain becomes text.
    sent.clear();
    rs.reset();
    ASSERT_TRUE(db.EditInsert(u"人员"_s, allColumns,
                              {u"2"_s, u""_s, u"25;drop table 人员"_s, u""_s, u""_s, u""_s}, rs, true));
    EXPECT_EQ(
        sent.last(),
        u"insert into [人员] ([编号],[姓名],[年龄],[生日],[在职],[照片])values(2,Null,'25;drop table 人员',Null,Null,Null)"_s);
    EXPECT_FALSE(scalar(u"select 姓名 from 人员 where 编号=2"_s).isValid());
    EXPECT_EQ(rowCount(u"人员"_s), 2);

    // A failing insert statement is shown by Query's box.
    boxes.clear();
    EXPECT_FALSE(db.EditInsert(u"人员"_s, {u"编号"_s}, {u"1"_s}, rs, true)) << "duplicate primary key";
    expectOneErrorBox();
    EXPECT_FALSE(db.EditInsert(u"人员"_s, {u"编号"_s}, {u"1"_s}, rs, false));
    EXPECT_EQ(boxes.count(), 1);
}

TEST_P(DbOperCoreTest, UpdateAssignsByCategoryAndLeavesBinaryColumnsOut) {
    ASSERT_TRUE(exec(u"insert into 人员 (编号, 姓名, 年龄, 生日) values (1, '甲', 30, '2000-01-01')"_s));
    ASSERT_TRUE(exec(u"insert into 人员 (编号, 姓名, 年龄) values (2, '乙', 40)"_s));
    sent.clear();
    ado::RecordsetPtr rs;
    ASSERT_TRUE(db.EditUpdate(u"人员"_s, allColumns, {u"1"_s, u""_s, u""_s, u""_s, u"True"_s, u"ignored"_s},
                              u" 编号=1 "_s, rs, true))
        << lastBox().toStdString();
    EXPECT_EQ(
        sent,
        (QStringList{
            typeProbe,
            u"update [人员] set [编号]=1,[姓名]='',[年龄]=null,[生日]=null,[在职]='True' where  编号=1 "_s}));
    EXPECT_EQ(scalar(u"select 姓名 from 人员 where 编号=1"_s), QVariant(QString())) << "empty text, not Null";
    EXPECT_FALSE(scalar(u"select 年龄 from 人员 where 编号=1"_s).isValid());
    EXPECT_FALSE(scalar(u"select 生日 from 人员 where 编号=1"_s).isValid());
    EXPECT_EQ(scalar(u"select 姓名 from 人员 where 编号=2"_s).toString(), u"乙"_s);

    // A blank condition updates every row.
    sent.clear();
    ASSERT_TRUE(
        db.EditUpdate(u"人员"_s, {u"年龄"_s, u"生日"_s}, {u"18"_s, u"2006-06-06"_s}, u"  "_s, rs, true));
    EXPECT_EQ(sent, QStringList{u"update [人员] set [年龄]=18,[生日]='2006-06-06' where 1 = 1"_s})
        << "rs already held the probe";
    EXPECT_EQ(scalar(u"select count(*) from 人员 where 年龄=18"_s).toInt(), 2);

    // A failing update statement is silent, whatever Prompt says.
    boxes.clear();
    EXPECT_FALSE(db.EditUpdate(u"人员"_s, {u"年龄"_s}, {u"1"_s}, u"无此列=1"_s, rs, true));
    EXPECT_EQ(boxes.count(), 0);

    // A caller that asks for the rows changed learns whether the update reached a row, and sees the
    // failing statement's cause.
    qint64 changed = -1;
    ASSERT_TRUE(db.EditUpdate(u"人员"_s, {u"年龄"_s}, {u"20"_s}, u"编号=1"_s, rs, true, &changed));
    EXPECT_EQ(changed, 1);
    ASSERT_TRUE(db.EditUpdate(u"人员"_s, {u"年龄"_s}, {u"20"_s}, u"编号=99"_s, rs, true, &changed));
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_FALSE(db.EditUpdate(u"人员"_s, {u"年龄"_s}, {u"1"_s}, u"无此列=1"_s, rs, true, &changed));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(lastBox().contains(u"无此列"_s)) << lastBox().toStdString();
}

TEST_P(DbOperCoreTest, DuplicateCheckComparesBareNamesAndHonoursTheExclusion) {
    ASSERT_TRUE(exec(u"insert into 人员 (编号, 姓名, 年龄) values (1, 'O''Brien', 30)"_s));
    ASSERT_TRUE(exec(u"insert into 人员 (编号, 姓名, 年龄) values (2, '乙', 40)"_s));
    const QStringList values = {u"2"_s, u"O'Brien"_s, u"40"_s, u"2024-05-01"_s, u"True"_s, u""_s};
    struct Case {
        QStringList unique;
        QString exclusion;
        QString select; // the duplicate check sent
        bool duplicate;
    };
    const Case cases[] = {
        {{u"姓名"_s}, u"编号<>2"_s, u"select * from 人员 where 姓名='O''Brien' and 编号<>2"_s, true},
        {{u"姓名"_s}, u"编号<>1"_s, u"select * from 人员 where 姓名='O''Brien' and 编号<>1"_s, false},
        // Only the columns Field holds and that can be compared take part, in the unique list's order.
        {{u"年龄"_s, u"在职"_s, u"照片"_s, u"缺少"_s, u"编号"_s},
         u" "_s,
         u"select * from 人员 where 年龄=40 and 编号=2"_s,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.select.toStdString());
        sent.clear();
        ado::RecordsetPtr rs;
        EXPECT_EQ(db.EqualRecord(u"人员"_s, allColumns, values, c.unique, c.exclusion, rs, true),
                  c.duplicate);
        EXPECT_EQ(sent, (QStringList{typeProbe, c.select}));
    }
    EXPECT_EQ(boxes.count(), 0);

    // An empty number compares with "=null", which matches no row.
    ado::RecordsetPtr rs;
    sent.clear();
    EXPECT_FALSE(db.EqualRecord(u"人员"_s, {u"年龄"_s}, {u""_s}, {u"年龄"_s}, QString(), rs, true));
    EXPECT_EQ(sent.last(), u"select * from 人员 where 年龄=null"_s);
    EXPECT_EQ(boxes.count(), 0);

    // Dates are compared in the hash form, which these engines reject: the check fails with the box.
    EXPECT_FALSE(db.EqualRecord(u"人员"_s, allColumns, values, {u"生日"_s}, QString(), rs, true));
    EXPECT_EQ(sent.last(), u"select * from 人员 where 生日=#2024-05-01#"_s);
    expectOneErrorBox();
}

TEST_P(DbOperCoreTest, EmptyListsEndSilentlyAndOtherFailuresShowTheBox) {
    using Operation = std::function<bool(bool Prompt)>;
    ado::RecordsetPtr rs;
    const auto insert = [&](QString table, QStringList field, QStringList value) {
        return Operation([=, this, &rs](bool prompt) {
            rs.reset();
            return db.EditInsert(table, field, value, rs, prompt);
        });
    };
    const auto update = [&](QString table, QStringList field, QStringList value) {
        return Operation([=, this, &rs](bool prompt) {
            rs.reset();
            return db.EditUpdate(table, field, value, u"编号=1"_s, rs, prompt);
        });
    };
    const auto equal = [&](QStringList field, QStringList value, QStringList unique) {
        return Operation([=, this, &rs](bool prompt) {
            rs.reset();
            return db.EqualRecord(u"人员"_s, field, value, unique, QString(), rs, prompt);
        });
    };
    struct Case {
        const char* what;
        Operation run;
        bool shown; // false: silent even with Prompt true
        QString boxMentions;
    };
    const QString table = u"人员"_s;
    const QString fieldNotFound = ado::detail::messages::fieldNotFound();
    const Case cases[] = {
        {"insert with no columns", insert(table, {}, {u"1"_s}), false, {}},
        {"insert with no values", insert(table, {u"编号"_s}, {}), false, {}},
        {"update with no columns", update(table, {}, {}), false, {}},
        {"check with no unique columns", equal(allColumns, {u"1"_s}, {}), false, {}},
        {"insert into a missing table", insert(u"无此表"_s, {u"编号"_s}, {u"1"_s}), true, u"无此表"_s},
        {"insert of a misspelt column", insert(table, {u"编好"_s}, {u"1"_s}), true, fieldNotFound},
        {"update of a misspelt column", update(table, {u"编好"_s}, {u"1"_s}), true, fieldNotFound},
        {"check of a misspelt column", equal({u"编好"_s}, {u"1"_s}, {u"编好"_s}), true, fieldNotFound},
        {"fewer values than columns", insert(table, {u"编号"_s, u"姓名"_s}, {u"1"_s}), true, {}},
        {"update of the picture alone", update(table, {u"照片"_s}, {u"x"_s}), true, {}},
        {"check of a column not in Field", equal({u"姓名"_s}, {u"x"_s}, {u"编号"_s}), true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        sent.clear();
        EXPECT_FALSE(c.run(false));
        EXPECT_EQ(boxes.count(), 0);
        const QStringList sentSilently = sent;
        EXPECT_FALSE(c.run(true));
        EXPECT_EQ(sent.mid(sentSilently.size()), sentSilently)
            << "the same statements with or without Prompt";
        for (const QString& statement : sent) {
            EXPECT_TRUE(statement.startsWith(u"select"_s))
                << "nothing but the probe ran: " << statement.toStdString();
        }
        if (!c.shown) {
            EXPECT_EQ(boxes.count(), 0);
            continue;
        }
        expectOneErrorBox();
        if (!c.boxMentions.isEmpty()) {
            EXPECT_TRUE(lastBox().contains(c.boxMentions)) << lastBox().toStdString();
        }
    }
    EXPECT_EQ(rowCount(u"人员"_s), 0);
}

TEST_P(DbOperCoreTest, HostileValuesAreStoredUnchanged) {
    ASSERT_TRUE(exec(u"create table x (a int)"_s));
    // The SQLite3 ODBC driver garbles characters outside the Basic Multilingual Plane in statement
    // text (its UTF-16 to UTF-8 conversion splits surrogate pairs), so that run leaves them out.
    const bool nonBmpInText = GetParam() == Engine::Embedded;
    const QString emoji = nonBmpInText ? u"😀"_s : u"☺"_s;
    QString longText;
    longText.reserve(100'000);
    while (longText.size() < 100'000)
        longText += u"长文本'\\[]%_"_s + emoji + u' ';
    longText.truncate(100'000);
    if (longText.back().isHighSurrogate())
        longText.back() = u'x';
    QStringList hostile = {
        u"O'Brien"_s,
        u"''"_s,
        u"'); drop table x; --"_s,
        u"'; delete from 人员 where '1'='1"_s,
        u"C:\\temp\\'\\"_s,
        u"[姓名]"_s,
        u"]; drop table x; --"_s,
        u"{fn now()} ? :a @b"_s,
        u"张三丰"_s,
        u"  "_s,
        longText,
    };
    if (nonBmpInText)
        hostile << u"𠀀𠀁😀"_s;
    for (qsizetype i = 0; i < hostile.size(); ++i) {
        const QString& value = hostile[i];
        SCOPED_TRACE(value.left(40).toStdString());
        const QString id = QString::number(i + 1);
        const QString where = u"编号="_s + id;
        ado::RecordsetPtr rs;
        ASSERT_TRUE(db.EditInsert(u"人员"_s, {u"编号"_s, u"姓名"_s, u"备注"_s}, {id, value, value}, rs, true))
            << lastBox().toStdString();
        EXPECT_EQ(scalar(u"select 备注 from 人员 where "_s + where).toString(), value);
        const QString changed = value + u"'"_s;
        ASSERT_TRUE(db.EditUpdate(u"人员"_s, {u"年龄"_s, u"备注"_s}, {value, changed}, where, rs, true))
            << lastBox().toStdString();
        EXPECT_EQ(scalar(u"select 备注 from 人员 where "_s + where).toString(), changed);
        EXPECT_EQ(db.PurposeValues2(u"人员"_s, where, u"姓名"_s, true), value);
        EXPECT_EQ(db.PurposeValues(u"人员"_s, u"姓名"_s, value, u"编号"_s, true), id);
        EXPECT_TRUE(db.EqualRecord(u"人员"_s, {u"备注"_s}, {changed}, {u"备注"_s}, QString(), rs, true));
    }
    EXPECT_EQ(rowCount(u"人员"_s), hostile.size());
    EXPECT_EQ(rowCount(u"x"_s), 0) << "table x is still there";
    EXPECT_EQ(boxes.count(), 0) << lastBox().toStdString();
}

} // namespace dbcore
