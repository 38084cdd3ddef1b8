// The pending record of FormSql on a real SQLite file, through a real DbOper.
#include "binding/FormSql.h"
#include "tests/binding/BindingDatabase.h"

#include <QString>

using toolkit::MsgAnswer;
using toolkit::MsgButtons;
using toolkit::MsgIcon;

namespace {

const QString Candidates = QStringLiteral("考生");

QString idIs(const QString& id) {
    return QStringLiteral("身份证号码='%1'").arg(id);
}

} // namespace

class PendingRecord : public BindingDatabase {
protected:
    binding::FormSql& form = binding::FormSql::Instance();
};

TEST_F(PendingRecord, EmptyRecordSendsNothing) {
    form.NewRecords(db, Candidates, idIs(QStringLiteral("A")), QString());
    takeStatements();
    EXPECT_FALSE(form.QueryInsert());
    EXPECT_FALSE(form.QueryUpdate());
    EXPECT_EQ(form.UpperIndex(), -1);
    for (const QString& statement : takeStatements())
        EXPECT_FALSE(statement.startsWith(QStringLiteral("insert")) ||
                     statement.startsWith(QStringLiteral("update")))
            << statement.toStdString();
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(PendingRecord, AccountCreationInsertsExactlyTheTwoColumns) {
    form.NewRecords(db, Candidates, QString(), QString());
    form.AddRecord(QStringLiteral("身份证号码"), QStringLiteral("11010119900101123X"));
    form.AddRecord(QStringLiteral("登录密码"), QStringLiteral("it's me"));
    takeStatements();
    ASSERT_TRUE(form.QueryInsert());

    const QStringList sent = takeStatements().filter(QStringLiteral("insert"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0],
              QStringLiteral(
                  "insert into [考生] ([身份证号码],[登录密码])values('11010119900101123X','it''s me')"));
    EXPECT_EQ(
        fixture.value(QStringLiteral("SELECT 登录密码 FROM 考生 WHERE 身份证号码 = '11010119900101123X'")),
        QStringLiteral("it's me"));
    // The record is unchanged by the insert.
    EXPECT_EQ(form.Fields(), (QStringList{QStringLiteral("身份证号码"), QStringLiteral("登录密码")}));
    EXPECT_EQ(form.UpperIndex(), 1);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(PendingRecord, RepeatedColumnStaysRepeatedInOrder) {
    ASSERT_TRUE(fixture.addCandidate(QStringLiteral("A")));
    form.NewRecords(db, Candidates, idIs(QStringLiteral("A")), QString());
    form.AddRecord(QStringLiteral("姓名"), QStringLiteral("甲"));
    form.AddRecord(QStringLiteral("学历"), QString());
    form.AddRecord(QStringLiteral("姓名"), QStringLiteral("乙"));
    EXPECT_EQ(form.Fields(),
              (QStringList{QStringLiteral("姓名"), QStringLiteral("学历"), QStringLiteral("姓名")}));
    EXPECT_EQ(form.Values(), (QStringList{QStringLiteral("甲"), QString(), QStringLiteral("乙")}));
    takeStatements();
    form.QueryUpdate();
    const QStringList sent = takeStatements().filter(QStringLiteral("update"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0],
              QStringLiteral("update [考生] set [姓名]='甲',[学历]='',[姓名]='乙' where 身份证号码='A'"));
}

TEST_F(PendingRecord, PrintedFlagUpdateChangesOneColumnOfOneRow) {
    ASSERT_TRUE(
        fixture.addCandidate(QStringLiteral("A"), {{QStringLiteral("姓名"), QStringLiteral("张三")}}));
    ASSERT_TRUE(
        fixture.addCandidate(QStringLiteral("B"), {{QStringLiteral("姓名"), QStringLiteral("李四")}}));
    form.NewRecords(db, Candidates, idIs(QStringLiteral("A")), QString());
    form.AddRecord(QStringLiteral("打印"), QStringLiteral("True"));
    takeStatements();
    ASSERT_TRUE(form.QueryUpdate());
    EXPECT_EQ(takeStatements().filter(QStringLiteral("update")),
              QStringList{QStringLiteral("update [考生] set [打印]='True' where 身份证号码='A'")});

    const auto printed = [&](const char* id) {
        ado::RecordsetPtr rs = db.QueryR(
            QStringLiteral("select 打印 from 考生 where 身份证号码='%1'").arg(QLatin1String(id)), false);
        return rs ? rs->Fields(0).Value().toString() : QStringLiteral("(failed)");
    };
    EXPECT_EQ(printed("A"), QStringLiteral("True"));
    EXPECT_EQ(printed("B"), QStringLiteral("False"));
    EXPECT_EQ(fixture.value(QStringLiteral("SELECT 姓名 FROM 考生 WHERE 身份证号码 = 'A'")),
              QStringLiteral("张三"));
}

TEST_F(PendingRecord, DuplicateCheckThenUpdateUseTheSamePairs) {
    ASSERT_TRUE(fixture.addCandidate(QStringLiteral("A")));
    ASSERT_TRUE(fixture.addCandidate(QStringLiteral("B")));
    const QString notMe = QStringLiteral("身份证号码<>'A'");

    // Candidate A types B's number: a duplicate, and nothing is written.
    form.NewRecords(db, Candidates, idIs(QStringLiteral("A")), notMe);
    form.AddRecord(QStringLiteral("身份证号码"), QStringLiteral("B"));
    form.AddRecord(QStringLiteral("姓名"), QStringLiteral("王五"));
    EXPECT_TRUE(form.EqualRecord({QStringLiteral("身份证号码")}));

    // Keeping his own number is no duplicate; the update then sends the same pairs.
    form.NewRecords(db, Candidates, idIs(QStringLiteral("A")), notMe);
    form.AddRecord(QStringLiteral("身份证号码"), QStringLiteral("A"));
    form.AddRecord(QStringLiteral("姓名"), QStringLiteral("王五"));
    EXPECT_FALSE(form.EqualRecord({QStringLiteral("身份证号码")}));
    ASSERT_TRUE(form.QueryUpdate());
    EXPECT_EQ(fixture.value(QStringLiteral("SELECT 姓名 FROM 考生 WHERE 身份证号码 = 'A'")),
              QStringLiteral("王五"));
    EXPECT_EQ(fixture.value(QStringLiteral("SELECT 姓名 FROM 考生 WHERE 身份证号码 = 'B'")), QVariant());
    EXPECT_EQ(form.Values(), (QStringList{QStringLiteral("A"), QStringLiteral("王五")}));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(PendingRecord, FailuresOfTheRecordOperationsAreShown) {
    form.NewRecords(db, Candidates, QString(), QString());
    form.AddRecord(QStringLiteral("没有的列"), QStringLiteral("x"));
    EXPECT_FALSE(form.QueryInsert());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("错误信息"));
    EXPECT_EQ(boxes.last().icon, MsgIcon::Critical);
    EXPECT_EQ(fixture.value(QStringLiteral("SELECT count(*) FROM 考生")), QVariant(0LL));
}

TEST_F(PendingRecord, UpperIndexOverflowFailsAndLeavesTheRecordUnchanged) {
    form.NewRecords(db, Candidates, QString(), QString());
    for (int i = 0; i < 32768; ++i)
        ASSERT_TRUE(form.AddRecord(QStringLiteral("F"), QString::number(i)));
    EXPECT_EQ(form.UpperIndex(), 32767);
    EXPECT_FALSE(form.AddRecord(QStringLiteral("overflow"), QStringLiteral("x")));
    EXPECT_EQ(form.UpperIndex(), 32767);
    EXPECT_EQ(form.Fields().size(), 32768);
    EXPECT_EQ(form.Values().size(), 32768);
    EXPECT_EQ(form.Fields().last(), QStringLiteral("F"));
    EXPECT_EQ(form.Values().last(), QStringLiteral("32767"));

    // NewRecords starts over, with everything replaced.
    form.NewRecords(db, QStringLiteral("参数"), QStringLiteral("c"), QStringLiteral("d"));
    EXPECT_EQ(form.UpperIndex(), -1);
    EXPECT_TRUE(form.Fields().isEmpty());
    EXPECT_EQ(form.TableName(), QStringLiteral("参数"));
    EXPECT_EQ(form.Condition(), QStringLiteral("c"));
    EXPECT_EQ(form.DebarMeCondition(), QStringLiteral("d"));
}

TEST_F(PendingRecord, EveryTestStartsWithoutARecord) {
    // The tests above left records whose DbOper is gone; the test support forgets them before each
    // test, so that nothing is sent through them.
    EXPECT_TRUE(form.TableName().isEmpty());
    EXPECT_EQ(form.UpperIndex(), -1);
    EXPECT_FALSE(form.QueryInsert());
    EXPECT_FALSE(form.QueryUpdate());
    EXPECT_FALSE(form.EqualRecord({QStringLiteral("身份证号码")}));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(PendingRecord, DeleteAsksTheRightQuestionAndRunsNothingOnNo) {
    struct Case {
        const char* where;
        MsgAnswer answer;
        const char* question;
        bool deleted;
        qlonglong left; // rows of A and B left
    };
    const Case cases[] = {
        {"", MsgAnswer::No, "确定要删除所有的记录吗？", false, 2},
        {"身份证号码='A'", MsgAnswer::No, "确定要删除选择的记录吗？", false, 2},
        {"身份证号码='A'", MsgAnswer::Yes, "确定要删除选择的记录吗？", true, 1},
        {"  ", MsgAnswer::No, "确定要删除选择的记录吗？", false, 2}, // blanks are a condition
        {"", MsgAnswer::Yes, "确定要删除所有的记录吗？", true, 0},
    };
    for (const Case& c : cases) {
        fixture.execute(QStringLiteral("DELETE FROM 考生"));
        fixture.addCandidate(QStringLiteral("A"));
        fixture.addCandidate(QStringLiteral("B"));
        boxes.clear();
        boxes.queueAnswer(c.answer);
        EXPECT_EQ(form.QueryDelete(db, Candidates, QString::fromUtf8(c.where), true), c.deleted) << c.where;
        ASSERT_EQ(boxes.count(), 1) << c.where;
        EXPECT_EQ(boxes.last().text, QString::fromUtf8(c.question));
        EXPECT_EQ(boxes.last().title, QStringLiteral("选择"));
        EXPECT_EQ(boxes.last().icon, MsgIcon::None);
        EXPECT_EQ(boxes.last().buttons, MsgButtons::YesNo);
        EXPECT_EQ(fixture.value(QStringLiteral("SELECT count(*) FROM 考生")), QVariant(c.left)) << c.where;
    }
}

TEST_F(PendingRecord, DeleteWithoutPromptAsksAndShowsNothing) {
    ASSERT_TRUE(fixture.addCandidate(QStringLiteral("A")));
    ASSERT_TRUE(fixture.addCandidate(QStringLiteral("B")));
    EXPECT_TRUE(form.QueryDelete(db, Candidates, idIs(QStringLiteral("B")), false));
    EXPECT_EQ(fixture.value(QStringLiteral("SELECT group_concat(身份证号码) FROM 考生")),
              QStringLiteral("A"));
    EXPECT_FALSE(form.QueryDelete(db, QStringLiteral("没有的表"), QString(), false));
    EXPECT_EQ(boxes.count(), 0);

    // Asked and answered Yes, a failing statement is shown.
    boxes.queueAnswer(MsgAnswer::Yes);
    EXPECT_FALSE(form.QueryDelete(db, QStringLiteral("没有的表"), QString(), true));
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().title, QStringLiteral("错误信息"));
}
