// qinglan-admin init-db on an embedded database made while the photo was a column of 考生 (the fixture
// tests/admin/data/exam-with-photo-in-row.sql): the photos move into 考生照片 behind the view 考生, and
// every candidate, his photo and the department's signature over it read as before.
#include "db/ado/Recordset.h"
#include "office/Database.h"
#include "office/DecisionSigner.h"
#include "office/Statements.h"
#include "registration/DecisionSignature.h"
#include "registration/PublicKey.h"
#include "registration/TicketCode.h"
#include "tests/admin/AdminProcess.h"
#include "tests/admin/OlderDatabase.h"
#include "tests/common/RegistrationFixture.h"

#include <QFile>
#include <QStringList>

namespace {

using admintest::OlderDatabase;
namespace DecisionSignature = registration::DecisionSignature;
using registration::PublicKey;
using registration::TicketCode;
using registration::TicketPayload;
using testsupport::RegistrationFixture;

const QString Signed = QStringLiteral("150102199003071234");

QString columnNames(RegistrationFixture& fixture) {
    return fixture.value(QStringLiteral("select group_concat(name, ',') from pragma_table_info('考生')"))
        .toString();
}

// Every row of 考生 as SQL literals, in the order of `columns` (all of them unless given), the photo's
// bytes in hexadecimal.
QString candidateRows(RegistrationFixture& fixture, QString columns = QString()) {
    if (columns.isEmpty())
        columns = columnNames(fixture);
    QStringList quoted;
    for (const QString& column : columns.split(u','))
        quoted << QStringLiteral("quote(\"%1\")").arg(column);
    return fixture
        .value(
            QStringLiteral("select group_concat(%1, char(10)) from (select * from 考生 order by 身份证号码)")
                .arg(quoted.join(QStringLiteral(" || '|' || "))))
        .toString();
}

// The database's tables, views, indexes and triggers with their statements, without the statements'
// white space: a column that init-db added to an older table is spelt by its ALTER TABLE.
QString schemaText(RegistrationFixture& fixture) {
    return fixture
        .value(QStringLiteral(
            "select group_concat(type || ' ' || name || ' ' || replace(replace(coalesce(sql, ''), ' ', ''), "
            "char(10), ''), char(10)) from (select * from sqlite_master order by name)"))
        .toString();
}

enum class Reading { AsTheClientReadsIt, AsTheOfficeReadsIt };

// Whether the signed candidate's stored signature verifies over his row, read as the client reads it
// (the photo's bytes hashed) or as the office does (through the digest it keeps), and whether the
// payload carries the digest of `photo`.
::testing::AssertionResult signatureHolds(const QByteArray& photo, Reading reading) {
    const auto database = office::Database::open();
    if (!database)
        return ::testing::AssertionFailure() << database.message().toStdString();
    ado::Connection& connection = database.value()->connection();
    std::optional<office::DecisionSigner::Row> row;
    if (reading == Reading::AsTheOfficeReadsIt) {
        row = office::DecisionSigner::rowNow(connection, Signed);
    } else {
        const QString examDate = office::DecisionSigner::examDate(connection);
        office::statements::forEachRow(
            connection, TicketPayload::rowQuery() + u'?', {Signed},
            [&](const ado::Recordset& rs) { row = office::DecisionSigner::rowOf(rs, examDate); });
    }
    if (!row)
        return ::testing::AssertionFailure() << "no row";
    if (row->payload.photoDigest != TicketPayload::digestOf(photo))
        return ::testing::AssertionFailure() << "the payload's photo digest is not the photo's";
    const auto signature = DecisionSignature::fromStored(row->storedSignature);
    const auto key = PublicKey::read(RegistrationFixture::sourceFile(OlderDatabase::PublicKeyFile));
    if (!signature || !key)
        return ::testing::AssertionFailure() << "no signature or no key";
    if (!TicketCode{row->payload.canonical(), *signature}.verified(*key))
        return ::testing::AssertionFailure() << "the signature does not verify";
    return ::testing::AssertionSuccess();
}

// A file of before 提交时间 gets the column, empty for every row; a file that had it keeps each time.
class PhotoTableMigration : public ::testing::TestWithParam<OlderDatabase::Layout> {};

TEST_P(PhotoTableMigration, InitDbMovesThePhotosAndKeepsEveryRowItsPhotoAndItsSignature) {
    OlderDatabase older(GetParam());
    const bool hadSubmissionTime = GetParam() == OlderDatabase::Layout::WithSubmissionTime;
    RegistrationFixture& fixture = older.fixture;
    ASSERT_EQ(fixture.value(QStringLiteral("select type from sqlite_master where name = '考生'")),
              QStringLiteral("table"));
    const QString columns = columnNames(fixture);
    ASSERT_EQ(columns.endsWith(QStringLiteral(",提交时间")), hadSubmissionTime) << columns.toStdString();
    const QString rows = candidateRows(fixture);
    const QByteArray photo =
        fixture.value(QStringLiteral("select 照片 from 考生 where 身份证号码 = ?"), {Signed}).toByteArray();
    ASSERT_TRUE(photo.startsWith("\x89PNG"));
    ASSERT_TRUE(signatureHolds(photo, Reading::AsTheClientReadsIt));

    const AdminRun migrated =
        runAdmin(fixture.home().path(), {QStringLiteral("init-db"), QStringLiteral("--demo")});
    ASSERT_EQ(migrated.exitCode, 0) << migrated;
    EXPECT_EQ(fixture.value(QStringLiteral("select type from sqlite_master where name = '考生'")),
              QStringLiteral("view"));
    EXPECT_EQ(fixture.value(QStringLiteral("select count(*) from 考生照片")), QVariant(1LL));
    // The digest is kept as the photo moves, so that no later seat reads the photo again.
    EXPECT_EQ(fixture.value(QStringLiteral("select group_concat(身份证号码 || ' ' || 摘要) from 照片摘要")),
              QString(Signed + u' ' + TicketPayload::digestOf(photo)));
    EXPECT_EQ(fixture.value(QStringLiteral("select 照片 from 考生照片 where 身份证号码 = ?"), {Signed})
                  .toByteArray(),
              photo);
    EXPECT_EQ(columnNames(fixture), hadSubmissionTime ? columns : columns + QStringLiteral(",提交时间"));
    EXPECT_EQ(candidateRows(fixture, columns), rows);
    EXPECT_EQ(fixture.value(QStringLiteral("select group_concat(身份证号码 || ' ' || 提交时间) from 考生")),
              hadSubmissionTime ? QVariant(Signed + QStringLiteral(" 2026-12-30 09:15:00")) : QVariant());
    EXPECT_TRUE(signatureHolds(photo, Reading::AsTheClientReadsIt));
    EXPECT_TRUE(signatureHolds(photo, Reading::AsTheOfficeReadsIt));

    // What a fresh database holds, so that the client's road on a new file is its road on this one.
    RegistrationFixture fresh(RegistrationFixture::Data::Demo);
    const QString migratedSchema = schemaText(fixture);
    EXPECT_EQ(migratedSchema, schemaText(fresh));
    const QString migratedRows = candidateRows(fixture);

    const AdminRun again =
        runAdmin(fixture.home().path(), {QStringLiteral("init-db"), QStringLiteral("--demo")});
    ASSERT_EQ(again.exitCode, 0) << again;
    EXPECT_EQ(schemaText(fixture), migratedSchema);
    EXPECT_EQ(candidateRows(fixture), migratedRows);

    // The moved rows keep their time through a seat and take a new one at a submission.
    const QString time = QStringLiteral("select 提交时间 from 考生 where 身份证号码 = ?");
    const QVariant before = fixture.value(time, {Signed});
    ASSERT_TRUE(
        fixture.execute(QStringLiteral("update 考生 set 座位号 = 30 where 身份证号码 = ?"), {Signed}));
    EXPECT_EQ(fixture.value(time, {Signed}), before);
    ASSERT_TRUE(
        fixture.execute(QStringLiteral("update 考生 set 审核 = 'False' where 身份证号码 = ?"), {Signed}));
    EXPECT_NE(fixture.value(time, {Signed}).toString(), QStringLiteral("2026-12-30 09:15:00"));
    EXPECT_FALSE(fixture.value(time, {Signed}).toString().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Layouts, PhotoTableMigration,
                         ::testing::Values(OlderDatabase::Layout::BeforeSubmissionTime,
                                           OlderDatabase::Layout::WithSubmissionTime),
                         [](const ::testing::TestParamInfo<OlderDatabase::Layout>& layout) {
                             return layout.param == OlderDatabase::Layout::WithSubmissionTime
                                        ? std::string("WithSubmissionTime")
                                        : std::string("BeforeSubmissionTime");
                         });

// A file whose view was made before 提交时间 existed: init-db adds the column to 考生记录 and makes the
// view and its triggers again, as a fresh file has them.
TEST(PhotoTable, InitDbMakesAnEarlierViewAgainWithEveryColumn) {
    RegistrationFixture fixture(RegistrationFixture::Data::Demo);
    ASSERT_TRUE(fixture.addCandidate(QStringLiteral("A"), {{QStringLiteral("照片"), QByteArray("photo A")}}));
    const QString fresh = schemaText(fixture);
    for (const char* statement :
         {"drop view 考生", "drop trigger 考生_提交", "drop index 考生_提交时间",
          "alter table 考生记录 drop column 提交时间",
          "create view 考生 as select r.*, p.照片 from 考生记录 r left join 考生照片 p on p.身份证号码 = "
          "r.身份证号码"})
        ASSERT_TRUE(fixture.execute(QString::fromUtf8(statement))) << statement;

    const AdminRun run =
        runAdmin(fixture.home().path(), {QStringLiteral("init-db"), QStringLiteral("--demo")});
    ASSERT_EQ(run.exitCode, 0) << run;
    EXPECT_EQ(schemaText(fixture), fresh);
    EXPECT_EQ(fixture.value(QStringLiteral("select 照片 from 考生 where 身份证号码 = 'A'")).toByteArray(),
              QByteArray("photo A"));
    ASSERT_TRUE(fixture.execute(QStringLiteral("update 考生 set 审核 = 'False' where 身份证号码 = 'A'")));
    EXPECT_FALSE(fixture.value(QStringLiteral("select 提交时间 from 考生 where 身份证号码 = 'A'"))
                     .toString()
                     .isEmpty());
}

// A column the new layout does not know would be lost with the old table: nothing is changed.
TEST(PhotoTable, AnUnknownColumnOfTheOldTableStopsInitDbWithNothingChanged) {
    OlderDatabase older;
    RegistrationFixture& fixture = older.fixture;
    ASSERT_TRUE(fixture.execute(QStringLiteral("alter table 考生 add 备注 nvarchar(255)")));
    ASSERT_TRUE(fixture.execute(QStringLiteral("update 考生 set 备注 = '留着'")));
    const QString schema = schemaText(fixture);
    const QString rows = candidateRows(fixture);

    const AdminRun refused = runAdmin(fixture.home().path(), {QStringLiteral("init-db")});
    EXPECT_NE(refused.exitCode, 0) << refused;
    EXPECT_TRUE(refused.err.contains(QStringLiteral("备注"))) << refused;
    EXPECT_EQ(schemaText(fixture), schema);
    EXPECT_EQ(candidateRows(fixture), rows);
}

} // namespace
