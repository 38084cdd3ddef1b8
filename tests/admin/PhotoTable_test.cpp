// qinglan-admin init-db on an embedded database made while the photo was a column of 考生 (the fixture
// tests/admin/data/exam-with-photo-in-row.sql): the photos move into 考生照片 behind the view 考生, and
// every candidate, his photo and the department's signature over it read as before.
#include "db/ado/Recordset.h"
#include "office/Database.h"
#include "office/DecisionSigner.h"
#include "office/Statements.h"
#include "support/DecisionSignature.h"
#include "support/PublicKey.h"
#include "support/TicketCode.h"
#include "tests/admin/AdminProcess.h"
#include "tests/admin/OlderDatabase.h"
#include "tests/common/RegistrationFixture.h"

#include <QFile>

namespace {

using admintest::OlderDatabase;
using testsupport::RegistrationFixture;

const QString Signed = QStringLiteral("150102199003071234");

// Every row of 考生 as SQL literals, in the order of its columns, the photo's bytes in hexadecimal.
QString candidateRows(RegistrationFixture& fixture) {
    const QString columns =
        fixture
            .value(QStringLiteral("select group_concat('quote(\"' || name || '\")', ' || ''|'' || ') from "
                                  "pragma_table_info('考生')"))
            .toString();
    return fixture
        .value(
            QStringLiteral("select group_concat(%1, char(10)) from (select * from 考生 order by 身份证号码)")
                .arg(columns))
        .toString();
}

QString columnNames(RegistrationFixture& fixture) {
    return fixture.value(QStringLiteral("select group_concat(name, ',') from pragma_table_info('考生')"))
        .toString();
}

// The database's tables, views, indexes and triggers with their statements.
QString schemaText(RegistrationFixture& fixture) {
    return fixture
        .value(
            QStringLiteral("select group_concat(type || ' ' || name || ' ' || coalesce(sql, ''), char(10)) "
                           "from (select * from sqlite_master order by name)"))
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

TEST(PhotoTable, InitDbMovesThePhotosAndKeepsEveryRowItsPhotoAndItsSignature) {
    OlderDatabase older;
    RegistrationFixture& fixture = older.fixture;
    ASSERT_EQ(fixture.value(QStringLiteral("select type from sqlite_master where name = '考生'")),
              QStringLiteral("table"));
    const QString rows = candidateRows(fixture);
    const QString columns = columnNames(fixture);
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
    EXPECT_EQ(columnNames(fixture), columns);
    EXPECT_EQ(candidateRows(fixture), rows);
    EXPECT_TRUE(signatureHolds(photo, Reading::AsTheClientReadsIt));
    EXPECT_TRUE(signatureHolds(photo, Reading::AsTheOfficeReadsIt));

    // What a fresh database holds, so that the client's road on a new file is its road on this one.
    RegistrationFixture fresh(RegistrationFixture::Data::Demo);
    const QString migratedSchema = schemaText(fixture);
    EXPECT_EQ(migratedSchema, schemaText(fresh));

    const AdminRun again =
        runAdmin(fixture.home().path(), {QStringLiteral("init-db"), QStringLiteral("--demo")});
    ASSERT_EQ(again.exitCode, 0) << again;
    EXPECT_EQ(schemaText(fixture), migratedSchema);
    EXPECT_EQ(candidateRows(fixture), rows);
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
