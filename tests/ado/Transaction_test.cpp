// Transactions on one connection, on both providers: what commits is stored, what rolls back (the
// updates of recordsets included) is not, and the rules of beginning and ending one.
#include "tests/ado/EngineFixture.h"

using adotest::description;
using adotest::EngineTest;
using adotest::noFailure;

namespace {

class Transaction : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        execute(QStringLiteral(
            "create table 考生 (身份证号码 nvarchar(18) primary key, 姓名 nvarchar(20), 照片 image)"));
        execute(QStringLiteral("insert into 考生 values ('110', '甲', ?)"), {QByteArray("\x01", 1)});
    }

    // The row as "姓名|照片 in hex", read on a connection of its own, so that only stored data counts.
    QString stored() {
        ado::Connection other;
        other.setConnectionString(connection.ConnectionString());
        other.Open();
        ado::Recordset rs;
        rs.Open(QStringLiteral("select 姓名, 照片 from 考生 where 身份证号码 = '110'"), other,
                ado::adOpenStatic, ado::adLockReadOnly);
        if (rs.Eof())
            return QStringLiteral("(no row)");
        return rs.Fields(0).Value().toString() + u'|' +
               QString::fromLatin1(rs.Fields(1).Value().toByteArray().toHex());
    }

    // A change of the name by a statement and of the photo through a recordset's update.
    void change() {
        EXPECT_EQ(connection.Execute(QStringLiteral("update 考生 set 姓名 = '乙' where 身份证号码 = '110'")),
                  1);
        const auto rs = open(QStringLiteral("select 身份证号码, 照片 from 考生 where 身份证号码 = '110'"));
        rs->Fields(QStringLiteral("照片")).AppendChunk(QByteArray("\x02\x03", 2));
        rs->Update();
    }
};

TEST_P(Transaction, CommitStoresEverythingRollbackNothing) {
    connection.BeginTrans();
    EXPECT_TRUE(connection.InTransaction());
    change();
    connection.RollbackTrans();
    EXPECT_FALSE(connection.InTransaction());
    EXPECT_EQ(stored(), QStringLiteral("甲|01"));

    connection.BeginTrans();
    change();
    connection.CommitTrans();
    EXPECT_EQ(stored(), QStringLiteral("乙|0203"));

    // Outside a transaction every statement is stored at once, as before.
    EXPECT_EQ(connection.Execute(QStringLiteral("update 考生 set 姓名 = '丙'")), 1);
    EXPECT_EQ(stored(), QStringLiteral("丙|0203"));
}

TEST_P(Transaction, AFailureHalfWayLeavesNothingAfterTheRollback) {
    if (GetParam() == adotest::Engine::Server) {
        execute(QStringLiteral("create function 拒绝() returns trigger language plpgsql as "
                               "$$ begin raise exception '磁盘已满'; end $$"));
        execute(QStringLiteral("create trigger 拒绝照片 before update of 照片 on 考生 for each row "
                               "execute function 拒绝()"));
    } else {
        execute(QStringLiteral("create trigger 拒绝照片 before update of 照片 on 考生 begin "
                               "select raise(abort, '磁盘已满'); end"));
    }
    connection.BeginTrans();
    EXPECT_EQ(connection.Execute(QStringLiteral("update 考生 set 姓名 = '乙'")), 1);
    const auto rs = open(QStringLiteral("select 身份证号码, 照片 from 考生 where 身份证号码 = '110'"));
    rs->Fields(QStringLiteral("照片")).AppendChunk(QByteArray("\x02", 1));
    EXPECT_TRUE(description([&] { rs->Update(); }).contains(QStringLiteral("磁盘已满")));
    connection.RollbackTrans();
    EXPECT_EQ(stored(), QStringLiteral("甲|01"));
}

TEST_P(Transaction, OneAtATimeAndOnlyInsideOneCanItEnd) {
    EXPECT_NE(description([&] { connection.CommitTrans(); }), noFailure());
    EXPECT_NE(description([&] { connection.RollbackTrans(); }), noFailure());
    connection.BeginTrans();
    EXPECT_NE(description([&] { connection.BeginTrans(); }), noFailure());
    EXPECT_TRUE(connection.InTransaction());
    connection.CommitTrans();
    EXPECT_NE(description([&] { connection.CommitTrans(); }), noFailure());
}

TEST_P(Transaction, ClosingTheConnectionRollsBack) {
    connection.BeginTrans();
    change();
    connection.Close();
    EXPECT_FALSE(connection.InTransaction());
    EXPECT_EQ(stored(), QStringLiteral("甲|01"));
    connection.Open();
    connection.BeginTrans(); // a new connection begins afresh
    connection.RollbackTrans();
}

INSTANTIATE_TEST_SUITE_P(Engines, Transaction, adotest::engines(), adotest::engineName);

} // namespace
