// The DbOper cases on the embedded SQLite provider, and the connection cases that need no engine.

#include "tests/db/DbOperCoreLookupCases.h"
#include "tests/db/DbOperCoreRecordCases.h"
#include "tests/db/DbOperCoreStatementCases.h"

#include "db/SqlLiteral.h"
#include "tests/common/RegistrationFixture.h"

namespace dbcore {

INSTANTIATE_TEST_SUITE_P(Sqlite, DbOperCoreTest, testing::Values(Engine::Embedded), engineName);

TEST(DbOperConnection, QueryBeforeAnyOpenFailsWithTheBox) {
    testsupport::TempHome home;
    testsupport::MessageRecorder boxes;
    DbOper db;
    QStringList sent;
    db.setStatementObserver([&](const QString& statement) { sent << statement; });
    EXPECT_FALSE(db.State());
    ado::RecordsetPtr rs;
    EXPECT_FALSE(db.Query(u"参数"_s, rs, false));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_FALSE(db.Query(u"参数"_s, rs, true));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, u"错误信息"_s);
    EXPECT_EQ(boxes.last().icon, toolkit::MsgIcon::Critical);
    EXPECT_FALSE(boxes.last().text.trimmed().isEmpty());
    EXPECT_FALSE(db.QueryR(u"参数"_s, true));
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_FALSE(rs);
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_FALSE(db.State());
}

TEST(DbOperConnection, BuildersProduceTheirConnectionStrings) {
    testsupport::TempHome home;
    testsupport::MessageRecorder boxes;
    DbOper db;
    home.sqliteDataSource(u"Model/built.db"_s); // creates the database file
    EXPECT_TRUE(db.OpenDataBaseSqlServer(u"sqlite:Model/built.db"_s, u"sa"_s, QString(), u"报名"_s, true))
        << boxes.count();
    EXPECT_EQ(db.Connection().ConnectionString(),
              u"Provider=SQLOLEDB.1;Password=;Persist Security Info=True;User ID=sa;Initial Catalog=报名;"
              u"Data Source=sqlite:Model/built.db"_s);
    EXPECT_TRUE(db.State());
    EXPECT_EQ(boxes.count(), 0);

    struct Case {
        const char* what;
        std::function<bool(DbOper&)> open;
        QString connectionString;
        QString provider;
    };
    const Case cases[] = {
        {"Oracle", [](DbOper& d) { return d.OpenDataBaseOracle(u"orcl"_s, u"scott"_s, u"tiger"_s, true); },
         u"Provider=OraOLEDB.Oracle.1;Password=tiger;Persist Security Info=True;User ID=scott;Data Source=orcl"_s,
         u"OraOLEDB.Oracle.1"_s},
        {"Access", [](DbOper& d) { return d.OpenDataBaseAccess(u"D:\\db\\a.mdb"_s, u"tiger"_s, true); },
         u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=D:\\db\\a.mdb;Persist Security Info=False;"
         u"Jet OLEDB:Database password=tiger"_s,
         u"Microsoft.Jet.OLEDB.4.0"_s},
        {"Access without password",
         [](DbOper& d) { return d.OpenDataBaseAccess(u"a.mdb"_s, QString(), true); },
         u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=a.mdb;Persist Security Info=False;"
         u"Jet OLEDB:Database password=Null"_s,
         u"Microsoft.Jet.OLEDB.4.0"_s},
        {"FoxPro", [](DbOper& d) { return d.OpenDataBaseFoxpro(u"D:\\dbf"_s, true); },
         u"Provider=MSDASQL.1;Driver=Microsoft Visual Foxpro Driver;SourceDB=D:\\dbf;SourceType=DBF"_s,
         QString()}, // named by the ODBC driver manager or the layer, whichever answers
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        EXPECT_FALSE(c.open(db)) << "the provider is not available here";
        EXPECT_EQ(db.Connection().ConnectionString(), c.connectionString);
        EXPECT_FALSE(db.State());
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, u"错误信息"_s);
        if (!c.provider.isEmpty()) {
            EXPECT_TRUE(boxes.last().text.contains(c.provider)) << boxes.last().text.toStdString();
        }
        EXPECT_FALSE(boxes.last().text.contains(u"tiger"_s)) << "no password in the box";
    }
}

TEST(DbOperCandidates, IdentityNumberIsADuplicateOnlyWhenAnotherCandidateHoldsIt) {
    testsupport::RegistrationFixture registration;
    ASSERT_TRUE(registration.addCandidate(u"110101199003074514"_s));
    ASSERT_TRUE(registration.addCandidate(u"11010119900307453X"_s));
    testsupport::MessageRecorder boxes;
    DbOper db;
    ASSERT_TRUE(
        db.OpenDataBase(u"Provider=SQLOLEDB.1;Data Source="_s + registration.dataSource(), true, false));
    const QString loggedIn = u"110101199003074514"_s;
    const QString notMe = u"身份证号码<>"_s + sql::textLiteral(loggedIn);
    const auto duplicate = [&](const QString& typed) {
        ado::RecordsetPtr rs;
        return db.EqualRecord(u"考生"_s, {u"姓名"_s, u"身份证号码"_s}, {u"张三"_s, typed}, {u"身份证号码"_s},
                              notMe, rs, true);
    };
    EXPECT_FALSE(duplicate(loggedIn)) << "his own row is excluded";
    EXPECT_TRUE(duplicate(u"11010119900307453X"_s));
    EXPECT_FALSE(duplicate(u"110101199001010000"_s));
    EXPECT_EQ(boxes.count(), 0);
}

} // namespace dbcore
