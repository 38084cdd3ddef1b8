#include "tests/ado/EngineFixture.h"

#include <QStringList>

// The ODBC provider against the test server: the column types of the registration tables, the numeric
// types read exactly, Nulls, a binary value of several MiB in chunks, text outside the Basic
// Multilingual Plane.
namespace {

using adotest::Engine;
using adotest::EngineTest;

class ServerValues : public EngineTest {};

TEST_P(ServerValues, NumbersReadBackExactly) {
    execute(
        QStringLiteral("create table n (id int primary key, i int, b bigint, s smallint, d decimal(30,4), "
                       "m numeric(30,0), f float, r real)"));
    execute(QStringLiteral("insert into n values (1, 2147483647, 9223372036854775807, -32768, "
                           "12345678901234567890123456.1234, 123456789012345678901234567890, 0.1, 0.5)"));
    execute(QStringLiteral("insert into n values (2, -2147483648, -9223372036854775808, 0, -0.0001, -1, "
                           "-1e300, -2.25)"));
    execute(QStringLiteral("insert into n values (3, null, null, null, null, null, null, null)"));
    const auto rs = open(QStringLiteral("select i, b, s, d, m, f, r from n order by id"));
    ASSERT_EQ(rs->RecordCount(), 3);
    const QVariant first[] = {QVariant(qlonglong(2147483647)),
                              QVariant(qlonglong(9223372036854775807LL)),
                              QVariant(qlonglong(-32768)),
                              QVariant(QStringLiteral("12345678901234567890123456.1234")),
                              QVariant(QStringLiteral("123456789012345678901234567890")),
                              QVariant(0.1),
                              QVariant(0.5)};
    const QVariant second[] = {QVariant(qlonglong(-2147483647LL - 1)),
                               QVariant(qlonglong(-9223372036854775807LL - 1)),
                               QVariant(qlonglong(0)),
                               QVariant(QStringLiteral("-0.0001")),
                               QVariant(QStringLiteral("-1")),
                               QVariant(-1e300),
                               QVariant(-2.25)};
    for (const auto* row : {first, second}) {
        for (int c = 0; c < 7; ++c) {
            SCOPED_TRACE(rs->Fields(c).Name().toStdString());
            const QVariant value = rs->Fields(c).Value();
            EXPECT_EQ(value.typeId(), row[c].typeId());
            EXPECT_EQ(value, row[c]);
        }
        rs->MoveNext();
    }
    for (int c = 0; c < 7; ++c)
        EXPECT_TRUE(rs->Fields(c).IsNull());
    EXPECT_EQ(rs->Fields(QStringLiteral("d")).Type(), ado::adNumeric);
    EXPECT_EQ(rs->Fields(QStringLiteral("b")).Type(), ado::adBigInt);
}

// The types of the registration tables, with the values the client stores in them.
TEST_P(ServerValues, RegistrationColumnTypesRoundTrip) {
    execute(QStringLiteral("create table 考生 (身份证号码 nvarchar(32) primary key, 姓名 nvarchar(255), "
                           "奖惩情况 nvarchar(4000), 审核 bit, 座位号 int, 照片 varbinary(max))"));
    const QString name = QString::fromUtf8("𠮷䶮𡒄 O'Brien \"引号\" \t制表\r\n换行 😀");
    const QString long4000 = QString(3999, QChar(u'长')) + QChar(u'尾');
    execute(QStringLiteral("insert into 考生 values (?, ?, ?, ?, ?, ?)"),
            {QStringLiteral("110101199001011234"), name, long4000, true, 7, QVariant()});
    execute(QStringLiteral("insert into 考生 (身份证号码) values ('220')"));

    auto rs =
        open(QStringLiteral("select 身份证号码, 照片 from 考生 where 身份证号码 = '110101199001011234'"));
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_TRUE(rs->Fields(1).IsNull());
    EXPECT_EQ(rs->Fields(1).Type(), ado::adLongVarBinary);
    // Several MiB written in 2,048-byte chunks, as SaveFile does, and read back in pieces.
    QByteArray photo(5 * 1024 * 1024 + 904, '\0');
    for (int i = 0; i < photo.size(); ++i)
        photo[i] = static_cast<char>((i * 131) ^ (i >> 11));
    ado::Field field = rs->Fields(1);
    field.ReserveChunks(photo.size());
    for (qsizetype at = 0; at < photo.size(); at += 2048)
        field.AppendChunk(photo.mid(at, 2048));
    rs->Update();

    rs = open(QStringLiteral("select * from 考生 order by 身份证号码"));
    ASSERT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(rs->Fields(QStringLiteral("姓名")).Value().toString(), name);
    EXPECT_EQ(rs->Fields(QStringLiteral("奖惩情况")).Value().toString(), long4000);
    EXPECT_EQ(rs->Fields(QStringLiteral("审核")).Value().toString(), QStringLiteral("True"));
    EXPECT_EQ(rs->Fields(QStringLiteral("座位号")).Value().toInt(), 7);
    const ado::Field stored = rs->Fields(QStringLiteral("照片"));
    ASSERT_EQ(stored.ActualSize(), photo.size());
    QByteArray read;
    while (read.size() < photo.size())
        read += stored.GetChunk(1 << 20);
    EXPECT_TRUE(read == photo);
    rs->MoveNext();
    for (const char* column : {"姓名", "奖惩情况", "审核", "座位号", "照片"})
        EXPECT_TRUE(rs->Fields(QString::fromUtf8(column)).IsNull()) << column;

    // The server enforces the widths: one character too many is refused, with the server's message.
    EXPECT_NE(adotest::description(
                  [&] { execute(QStringLiteral("update 考生 set 奖惩情况 = ?"), {long4000 + u'!'}); }),
              adotest::noFailure());
}

// The client writes text as quote-doubled '...' literals (no N prefix). Names outside GBK, quotes,
// control characters and 4,000-character values go in that way and come back exactly.
TEST_P(ServerValues, TextLiteralsRoundTripExactly) {
    execute(QStringLiteral("create table 考生 (编号 int primary key, 姓名 nvarchar(4000))"));
    QString controls;
    for (char16_t c = 1; c < 32; ++c)
        controls += QChar(c);
    const QString values[] = {
        QString::fromUtf8("𠮷"),
        QString::fromUtf8("䶮"),
        QString::fromUtf8("𡒄"),
        QString::fromUtf8("王𠮷䶮𡒄 😀"),
        QStringLiteral(R"(O'Brien '' x'''y \\ \n "quoted")"),
        controls,
        QString(4000, QChar(u'长')),
        QString::fromUtf8("𠮷").repeated(2000), // 2,000 characters outside the BMP
    };
    int id = 0;
    for (const QString& value : values) {
        QString literal = value;
        literal.replace(u'\'', QLatin1String("''"));
        ++id;
        EXPECT_EQ(adotest::description([&] {
                      execute(QStringLiteral("insert into 考生 values (%1, '%2')").arg(id).arg(literal));
                  }),
                  adotest::noFailure())
            << id;
    }
    const auto rs = open(QStringLiteral("select 姓名 from 考生 order by 编号"));
    ASSERT_EQ(rs->RecordCount(), static_cast<qint64>(std::size(values)));
    for (const QString& value : values) {
        SCOPED_TRACE(value.left(20).toStdString());
        EXPECT_EQ(rs->Fields(0).Value().toString(), value);
        rs->MoveNext();
    }
}

INSTANTIATE_TEST_SUITE_P(Server, ServerValues, ::testing::Values(Engine::Server), adotest::engineName);

} // namespace
