#include "db/DbOper.h"
#include "db/ado/Connection.h"
#include "db/ado/Error.h"
#include "db/ado/Recordset.h"
#include "tests/ado/EngineFixture.h"
#include "tests/common/QStringPrinter.h"
#include "tests/common/TdsServer.h"
#include "tests/common/TempHome.h"

#include <QElapsedTimer>
#include <QImage>
#include <gtest/gtest.h>
#include <memory>

// The production driver, FreeTDS, against a stand-in that speaks SQL Server's protocol: what it makes
// of the server's answers where no SQL Server can run.
namespace {

using adotest::description;
using testsupport::TdsReply;
using testsupport::TdsServer;

class FreeTds : public ::testing::Test {
protected:
    void open(TdsServer& server) {
        connection.setConnectionString(server.connectionString());
        connection.setConnectionTimeout(5);
        connection.Open();
    }

    testsupport::TempHome home;
    ado::Connection connection;
};

// SQL Server under SET NOCOUNT ON ends a statement without a count of rows: the driver reports -1.
TEST_F(FreeTds, RowCountsAreTheServersOrUnknown) {
    const struct {
        TdsReply reply;
        qint64 reported;
    } cases[] = {{TdsReply::counted(2), 2}, {TdsReply::counted(0), 0}, {TdsReply::uncounted(), -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reported);
        TdsServer server([&](const QString&) { return c.reply; });
        open(server);
        EXPECT_EQ(connection.Execute(QStringLiteral("update 考生 set 姓名 = ? where 身份证号码 = ?"),
                                     {QStringLiteral("甲"), QStringLiteral("110")}),
                  c.reported);
        EXPECT_EQ(connection.Execute(QStringLiteral("delete from 考生")), c.reported);
        connection.Close();
    }
}

// A server under SET NOCOUNT ON holding the candidate 110 of the table 考生 (key 身份证号码): its row as
// `select 身份证号码, <column> ...` reads it, every other statement uncounted, and `found` rows for the
// count that looks for the row after an update.
TdsServer::Answer candidateTable(const QString& column, const QVariant& value, int found) {
    return [=](const QString& statement) {
        if (statement.startsWith(QStringLiteral("select 身份证号码")))
            return TdsReply::table({QStringLiteral("身份证号码"), column}, {{QStringLiteral("110"), value}});
        if (statement == QStringLiteral("exec sp_pkeys"))
            return TdsReply::table({QStringLiteral("TABLE_QUALIFIER"), QStringLiteral("TABLE_OWNER"),
                                    QStringLiteral("TABLE_NAME"), QStringLiteral("COLUMN_NAME"),
                                    QStringLiteral("KEY_SEQ"), QStringLiteral("PK_NAME")},
                                   {{QStringLiteral("Qinglan"), QStringLiteral("dbo"), QStringLiteral("考生"),
                                     QStringLiteral("身份证号码"), 1, QStringLiteral("PK_考生")}});
        if (statement.startsWith(QStringLiteral("SELECT COUNT(*)")))
            return TdsReply::table({QString()}, {{found}});
        return TdsReply::uncounted();
    };
}

const QString lookup = QStringLiteral("SELECT COUNT(*) FROM [考生] WHERE [身份证号码] = @P1");

// A recordset's update that the server does not count is checked by looking for the row by the key
// columns it left alone: found, the update stands; gone, it is reported as not found. A row whose key
// changed too is taken as stored, since the statement reported no error.
TEST_F(FreeTds, UpdateThatTheServerDoesNotCountLooksForTheRow) {
    const struct {
        const char* changed;
        int found;
        const char* failure;
        bool lookedFor;
    } cases[] = {
        {"姓名", 1, nullptr, true},
        {"姓名", 0, "没有找到要更新的记录：它可能已被修改或删除。", true},
        {"身份证号码", 0, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.changed);
        TdsServer server(candidateTable(QStringLiteral("姓名"), QStringLiteral("甲"), c.found));
        open(server);
        ado::Recordset rs;
        rs.Open(QStringLiteral("select 身份证号码, 姓名 from 考生"), connection, ado::adOpenDynamic,
                ado::adLockOptimistic);
        rs.Fields(QString::fromUtf8(c.changed)).setValue(QStringLiteral("120"));
        EXPECT_EQ(description([&] { rs.Update(); }),
                  c.failure ? QString::fromUtf8(c.failure) : adotest::noFailure());
        const QStringList sent = server.statements();
        ASSERT_GE(sent.size(), 3);
        EXPECT_TRUE(
            sent[sent.size() - (c.lookedFor ? 2 : 1)].startsWith(QStringLiteral("UPDATE [考生] SET ")))
            << sent.join(u'\n').toStdString();
        EXPECT_EQ(sent.back() == lookup, c.lookedFor);
        connection.Close();
    }
}

// The client's photo store under SET NOCOUNT ON: the photo is stored, not reported as failed.
TEST_F(FreeTds, PhotoStoredOnAServerThatDoesNotCountIsStored) {
    TdsServer server(candidateTable(QStringLiteral("照片"), QByteArray("old photo"), 1));
    DbOper db;
    ASSERT_TRUE(db.OpenDataBase(server.connectionString(), false, false));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QString file = home.file(QStringLiteral("photo.png"));
    ASSERT_TRUE(picture.save(file));
    EXPECT_TRUE(db.SaveImage(QStringLiteral("select 身份证号码, 照片 from 考生 where 身份证号码='110'"),
                             QStringLiteral("照片"), file, nullptr, false));
    const QStringList sent = server.statements();
    ASSERT_GE(sent.size(), 2);
    EXPECT_EQ(sent[sent.size() - 2],
              QStringLiteral("UPDATE [考生] SET [照片] = @P1 WHERE [身份证号码] = @P2"));
    EXPECT_EQ(sent.back(), lookup);
}

// A server that restarts closes its connections. FreeTDS sees that only when it reads the answer to
// the next statement, so that statement may have reached the server: it is reported with the driver's
// message, not repeated, and the statement after it runs on a new link.
TEST_F(FreeTds, StatementAfterARestartIsReportedAndTheNextOneReopens) {
    TdsServer server([](const QString&) { return TdsReply::counted(1); });
    open(server);
    QStringList sent;
    connection.setStatementObserver([&](const QString& statement) { sent.append(statement); });
    EXPECT_EQ(connection.Execute(QStringLiteral("update 考生 set 姓名 = '甲'")), 1);
    server.dropConnections();
    const ado::Error failure =
        adotest::failureOf([&] { connection.Execute(QStringLiteral("update 考生 set 姓名 = '乙'")); });
    EXPECT_TRUE(failure.Description().startsWith(QStringLiteral("[FreeTDS]")))
        << failure.Description().toStdString();
    EXPECT_EQ(connection.Execute(QStringLiteral("update 考生 set 姓名 = '丙'")), 1);
    EXPECT_EQ(sent.filter(QStringLiteral("乙")).size(), 1); // not repeated
    EXPECT_EQ(server.statements().filter(QStringLiteral("丙")).size(), 1);
}

// While the server is down, the statement that finds the link closed fails with the driver's message,
// and the next one with the driver's message for the refused reopen (FreeTDS: 08S01, "Unable to
// connect"), at once; the connection is closed then.
TEST_F(FreeTds, StatementsWhileTheServerIsDownFailWithTheDriversMessage) {
    auto server = std::make_unique<TdsServer>([](const QString&) { return TdsReply::counted(1); });
    open(*server);
    server.reset();
    QElapsedTimer clock;
    clock.start();
    const auto update = [&] { connection.Execute(QStringLiteral("update 考生 set 姓名 = '乙'")); };
    const ado::Error lost = adotest::failureOf(update);
    EXPECT_TRUE(lost.Description().startsWith(QStringLiteral("[FreeTDS]")))
        << lost.Description().toStdString();
    const ado::Error refused = adotest::failureOf(update);
    EXPECT_TRUE(refused.Description().contains(QStringLiteral("Unable to connect")))
        << refused.Description().toStdString();
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(connection.State(), ado::adStateClosed);
}

// SQL Server's results come in one stream per connection: rows streamed to a caller that runs another
// statement between them are all handed over, in order, the rest having been read first; also when it
// runs on the last row, the last batch not full.
TEST_F(FreeTds, StreamedRowsLetAStatementRunBetweenThem) {
    QList<QVariantList> rows;
    for (int n = 1; n <= 295; ++n)
        rows.append(QVariantList{n});
    TdsServer server([&](const QString& statement) {
        if (statement == QStringLiteral("select n from t"))
            return TdsReply::table({QStringLiteral("n")}, rows);
        return TdsReply::table({QStringLiteral("x")}, {{QVariant(7)}});
    });
    open(server);
    QList<int> seen;
    int inner = 0;
    ado::Recordset().ForEachRow(QStringLiteral("select n from t"), connection, {}, 10,
                                [&](const ado::Recordset& rs) {
                                    seen.append(rs.Fields(0).Value().toInt());
                                    if (seen.size() % 100 == 5 || seen.size() == 295) {
                                        ado::Recordset between;
                                        between.Open(QStringLiteral("select x"), connection);
                                        inner += between.Fields(0).Value().toInt();
                                    }
                                });
    ASSERT_EQ(seen.size(), 295);
    for (int i = 0; i < 295; ++i)
        ASSERT_EQ(seen[i], i + 1);
    EXPECT_EQ(inner, 28);
}

} // namespace
