// Room numbers through qinglan-admin as a process on a real SQLite file: no two rooms share a 考场号
// (the ticket shows it), numbers and seats are positive, and init-db makes the unique index on an older
// database only once its rooms are told apart.
#include "tests/admin/AdminProcess.h"
#include "tests/common/RegistrationFixture.h"

using testsupport::RegistrationFixture;

namespace {

QString words(const QStringList& list) {
    return list.join(u' ');
}

// The demonstration exam: rooms 1, 2 and 3 with 考场号 1, 2 and 3, and one passed candidate.
class RoomNumbers : public ::testing::Test {
protected:
    RoomNumbers() : fixture(RegistrationFixture::Data::Demo) {}

    void SetUp() override {
        ASSERT_TRUE(fixture.addCandidate(QStringLiteral("A"),
                                         {{QStringLiteral("审核"), true}, {QStringLiteral("通过"), true}}));
    }
    AdminRun admin(const QStringList& words) { return runAdmin(fixture.home().path(), words); }
    QVariant rooms() {
        return fixture.value(QStringLiteral("SELECT group_concat(编号 || '/' || 考场号 || '/' || 座位数, ' "
                                            "') FROM (SELECT * FROM 考场 ORDER BY 编号)"));
    }

    RegistrationFixture fixture;
};

TEST_F(RoomNumbers, TakenNumbersAndNumbersBelowOneAreRefusedAndChangeNothing) {
    const QVariant before = rooms();
    ASSERT_EQ(before, QStringLiteral("1/1/30 2/2/30 3/3/30"));
    const struct {
        QStringList words;
        QString message;
    } refused[] = {
        {{QStringLiteral("room"), QStringLiteral("add"), QStringLiteral("9"), QStringLiteral("1"),
          QStringLiteral("30"), QStringLiteral("新楼")},
         QStringLiteral("考场号 1 已是编号为 1 的考场的考场号")},
        {{QStringLiteral("room"), QStringLiteral("set"), QStringLiteral("3"), QStringLiteral("考场号"),
          QStringLiteral("2")},
         QStringLiteral("考场号 2 已是编号为 2 的考场的考场号")},
        {{QStringLiteral("room"), QStringLiteral("add"), QStringLiteral("0"), QStringLiteral("9"),
          QStringLiteral("30"), QStringLiteral("新楼")},
         QStringLiteral("考场编号必须是正整数")},
        {{QStringLiteral("room"), QStringLiteral("add"), QStringLiteral("-4"), QStringLiteral("9"),
          QStringLiteral("30"), QStringLiteral("新楼")},
         QStringLiteral("考场编号必须是正整数")},
        {{QStringLiteral("room"), QStringLiteral("add"), QStringLiteral("9"), QStringLiteral("0"),
          QStringLiteral("30"), QStringLiteral("新楼")},
         QStringLiteral("考场号必须是正整数")},
        {{QStringLiteral("room"), QStringLiteral("add"), QStringLiteral("9"), QStringLiteral("-9"),
          QStringLiteral("30"), QStringLiteral("新楼")},
         QStringLiteral("考场号必须是正整数")},
        {{QStringLiteral("room"), QStringLiteral("add"), QStringLiteral("9"), QStringLiteral("9"),
          QStringLiteral("-30"), QStringLiteral("新楼")},
         QStringLiteral("座位数必须是正整数")},
        {{QStringLiteral("room"), QStringLiteral("set"), QStringLiteral("3"), QStringLiteral("考场号"),
          QStringLiteral("0")},
         QStringLiteral("考场号必须是正整数")},
        {{QStringLiteral("room"), QStringLiteral("set"), QStringLiteral("3"), QStringLiteral("考场号"),
          QStringLiteral("-3")},
         QStringLiteral("考场号必须是正整数")},
        {{QStringLiteral("room"), QStringLiteral("set"), QStringLiteral("3"), QStringLiteral("座位数"),
          QStringLiteral("0")},
         QStringLiteral("座位数必须是正整数")},
        {{QStringLiteral("assign"), QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("0")},
         QStringLiteral("座位号必须是正整数")},
        {{QStringLiteral("assign"), QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("-1")},
         QStringLiteral("座位号必须是正整数")},
        {{QStringLiteral("set-param"), QString(), QStringLiteral("x")}, QStringLiteral("参数名称不能为空")},
        {{QStringLiteral("set-param"), QStringLiteral(" "), QStringLiteral("x")},
         QStringLiteral("参数名称不能为空")},
    };
    for (const auto& r : refused) {
        const AdminRun run = admin(r.words);
        EXPECT_EQ(run.exitCode, 1) << words(r.words).toStdString() << "\n" << run;
        EXPECT_TRUE(run.err.contains(r.message)) << words(r.words).toStdString() << "\n" << run;
    }
    EXPECT_EQ(rooms(), before);
    EXPECT_EQ(fixture.value(QStringLiteral("SELECT count(*) FROM 参数 WHERE trim(名称) = ''")),
              QVariant(0LL));
    EXPECT_EQ(fixture.value(QStringLiteral("SELECT 考场编号 FROM 考生 WHERE 身份证号码 = 'A'")), QVariant());
    EXPECT_EQ(fixture.value(QStringLiteral("SELECT count(*) FROM 操作记录")), QVariant(0LL));

    // A room keeps its own number, and a number no room has is taken.
    EXPECT_EQ(admin({QStringLiteral("room"), QStringLiteral("set"), QStringLiteral("3"),
                     QStringLiteral("考场号"), QStringLiteral("3")})
                  .exitCode,
              0);
    EXPECT_EQ(admin({QStringLiteral("room"), QStringLiteral("add"), QStringLiteral("9"), QStringLiteral("4"),
                     QStringLiteral("30"), QStringLiteral("新楼")})
                  .exitCode,
              0);
    EXPECT_EQ(rooms(), QStringLiteral("1/1/30 2/2/30 3/3/30 9/4/30"));

    // The database refuses a shared number by itself too.
    QString error;
    EXPECT_FALSE(fixture.tryExecute(QStringLiteral("UPDATE 考场 SET 考场号 = 1 WHERE 编号 = 9"), {}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("UNIQUE"))) << error.toStdString();
}

// A database made before the index, whose rooms share numbers: init-db names them and changes nothing;
// once the office has told them apart, it makes the index.
TEST(RoomNumbersOfAnOlderDatabase, InitDbNamesTheRoomsThatShareANumberAndChangesNothingUntilTheyDiffer) {
    RegistrationFixture fixture(RegistrationFixture::Data::TablesOnly);
    ASSERT_TRUE(fixture.execute(QStringLiteral("DROP INDEX 考场_考场号")));
    ASSERT_TRUE(fixture.execute(QStringLiteral("INSERT INTO 考场 VALUES (1, 3, '甲', 30), (4, 3, '乙', 30), "
                                               "(2, 5, '丙', 30), (6, 5, '丁', 30), (7, 5, '戊', 30), "
                                               "(8, 8, '己', 30)")));
    const auto schema = [&] {
        return fixture.value(QStringLiteral(
            "SELECT group_concat(name, ' ') FROM (SELECT name FROM sqlite_master ORDER BY name)"));
    };
    const QVariant before = schema();
    const AdminRun refused = runAdmin(fixture.home().path(), {QStringLiteral("init-db")});
    EXPECT_EQ(refused.exitCode, 1) << refused;
    EXPECT_TRUE(refused.err.contains(QStringLiteral("考场号 3：编号 1、4；考场号 5：编号 2、6、7")))
        << refused;
    EXPECT_EQ(refused.err.trimmed().count(u'\n'), 0) << refused;
    EXPECT_EQ(schema(), before);

    for (const auto& [id, number] : {std::pair{"4", "4"}, std::pair{"6", "6"}, std::pair{"7", "7"}}) {
        const AdminRun set = runAdmin(fixture.home().path(),
                                      {QStringLiteral("room"), QStringLiteral("set"), QString::fromUtf8(id),
                                       QStringLiteral("考场号"), QString::fromUtf8(number)});
        ASSERT_EQ(set.exitCode, 0) << set;
    }
    const AdminRun made = runAdmin(fixture.home().path(), {QStringLiteral("init-db")});
    ASSERT_EQ(made.exitCode, 0) << made;
    EXPECT_EQ(fixture.value(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = '考场_考场号'")),
              QVariant(1LL));
}

} // namespace
