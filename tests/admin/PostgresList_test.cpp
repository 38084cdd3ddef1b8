// qinglan-admin list and export on PostgreSQL, the tests' own server: the same order and the same search
// as on the embedded engine, although PostgreSQL sorts a missing value last and its like heeds case; every
// candidate and photo exported, through the driver's cursor that reads the rows a batch at a time.
#include "db/ado/Connection.h"
#include "office/CandidateQuery.h"
#include "office/Database.h"
#include "office/Statements.h"
#include "tests/admin/AdminProcess.h"
#include "tests/common/PictureBytes.h"
#include "tests/common/PostgresServer.h"
#include "tests/common/QStringPrinter.h"
#include "tests/common/TempHome.h"

#include <QDir>
#include <QFile>
#include <QImage>

namespace {

using testsupport::PostgresServer;

class PostgresList : public ::testing::Test {
protected:
    void SetUp() override {
        database = server.createDatabase();
        ASSERT_EQ(admin({QStringLiteral("config"), QStringLiteral("--server"), server.clientServer(),
                         QStringLiteral("--login"), server.user(), QStringLiteral("--database"), database},
                        server.password().toUtf8() + '\n')
                      .exitCode,
                  0);
        ASSERT_EQ(admin({QStringLiteral("init-db")}).exitCode, 0);
        check.setConnectionString(server.connectionString(database));
        check.Open();
    }

    AdminRun admin(const QStringList& words, const QByteArray& input = {}) {
        return runAdmin(home.path(), words, input);
    }
    void addCandidate(const QString& id, const QString& name) {
        office::statements::execute(check, QStringLiteral("insert into 考生 (身份证号码) values (?)"), {id});
        office::statements::execute(check, QStringLiteral("update 考生 set 姓名 = ? where 身份证号码 = ?"),
                                    {name, id});
    }
    void decide(const QString& action, const QString& id) {
        office::statements::execute(
            check,
            QStringLiteral("insert into 操作记录 (时间, 操作, 考生) values ('2026-01-01 08:00:00', ?, ?)"),
            {action, id});
    }
    // The identity numbers that `list` prints, in its order.
    QStringList listed(const QStringList& options = {}) {
        const AdminRun run = admin(QStringList{QStringLiteral("list")} + options);
        EXPECT_EQ(run.exitCode, 0) << run;
        QStringList ids;
        for (const QString& line : run.out.split(u'\n', Qt::SkipEmptyParts).mid(1))
            ids << line.section(u'\t', 0, 0);
        return ids;
    }

    testsupport::TempHome home;
    testsupport::ClientDriver driver;
    PostgresServer& server = PostgresServer::shared();
    QString database;
    ado::Connection check;
};

TEST_F(PostgresList, UndecidedFirstNewestDecisionLastAndLettersInEitherCase) {
    addCandidate(QStringLiteral("110101199001010011"), QStringLiteral("甲"));
    addCandidate(QStringLiteral("110101199001010038"), QStringLiteral("乙"));
    addCandidate(QStringLiteral("11010119900101005X"), QStringLiteral("丙"));
    decide(QStringLiteral("审核"), QStringLiteral("110101199001010038"));
    decide(QStringLiteral("修改参数"), QStringLiteral("11010119900101005X")); // no decision on him
    decide(QStringLiteral("安排座位"), QStringLiteral("110101199001010011"));

    EXPECT_EQ(listed(),
              (QStringList{QStringLiteral("11010119900101005X"), QStringLiteral("110101199001010038"),
                           QStringLiteral("110101199001010011")}));
    EXPECT_EQ(listed({QStringLiteral("--search"), QStringLiteral("05x")}),
              QStringList{QStringLiteral("11010119900101005X")});
    EXPECT_EQ(listed({QStringLiteral("--search"), QStringLiteral("乙")}),
              QStringList{QStringLiteral("110101199001010038")});
}

// The reviewer's list finds each candidate's row from his keys where PostgreSQL's own order puts him,
// missing names and seats last going up and first going down, and the next one awaiting review.
TEST_F(PostgresList, EachCandidatesRowIsWhereTheListPutsHimWithMissingValuesLast) {
    for (int i = 0; i < 9; ++i) {
        const QString id = QStringLiteral("1101011990010100%1").arg(i * 4 % 9, 2, 10, QLatin1Char('0'));
        if (i % 3)
            addCandidate(id, QStringLiteral("乙"));
        else // no name at all
            office::statements::execute(check, QStringLiteral("insert into 考生 (身份证号码) values (?)"),
                                        {id});
        if (i % 4 == 1)
            office::statements::execute(
                check, QStringLiteral("update 考生 set 审核 = true, 座位号 = ? where 身份证号码 = ?"),
                {i, id});
    }
    auto opened = office::Database::open();
    ASSERT_TRUE(opened) << opened.message().toStdString();
    office::CandidateQuery query(**opened);
    for (const office::CandidateColumn column :
         {office::CandidateColumn::Name, office::CandidateColumn::Seat, office::CandidateColumn::Id})
        for (const bool descending : {false, true}) {
            const office::CandidateOrder order{column, descending};
            const auto rows = query.rows({}, order, 0, 100);
            ASSERT_TRUE(rows) << rows.message().toStdString();
            ASSERT_EQ(rows->size(), 9);
            if (column != office::CandidateColumn::Id) {
                const office::CandidateLine& first = rows->first();
                EXPECT_EQ((column == office::CandidateColumn::Name ? first.name : first.seat).isEmpty(),
                          descending);
            }
            for (int row = 0; row < rows->size(); ++row) {
                const auto found = query.rowOf(rows->at(row).id, {}, order);
                ASSERT_TRUE(found) << found.message().toStdString();
                EXPECT_EQ(found->value_or(-1), row) << int(column) << descending;
                const auto next = query.nextInState(office::CandidateState::AwaitingReview, row, {}, order);
                ASSERT_TRUE(next) << next.message().toStdString();
                const auto expected = std::find_if(rows->begin() + row, rows->end(), [](const auto& line) {
                    return line.state == office::CandidateState::AwaitingReview;
                });
                EXPECT_EQ(next->value_or(-1), expected == rows->end() ? -1 : expected - rows->begin())
                    << int(column) << descending << " from " << row;
            }
        }
}

} // namespace

namespace {

// The queue of 待审核 by submission time, oldest first, a candidate without one (submitted before the
// time was kept) first of all, as on the embedded engine, although PostgreSQL sorts a Null last.
TEST_F(PostgresList, TheQueueIsInSubmissionOrderWithAMissingTimeFirst) {
    const struct {
        const char* id;
        const char* submitted;
    } queue[] = {{"110101199001010011", "2027-01-05 09:00:00"},
                 {"110101199001010038", nullptr},
                 {"11010119900101005X", "2027-01-03 17:30:00"}};
    for (const auto& q : queue) {
        addCandidate(QString::fromLatin1(q.id), QStringLiteral("某"));
        office::statements::execute(check,
                                    QStringLiteral("update 考生 set 提交时间 = ? where 身份证号码 = ?"),
                                    {q.submitted ? QVariant(QString::fromLatin1(q.submitted)) : QVariant(),
                                     QString::fromLatin1(q.id)});
    }
    EXPECT_EQ(listed({QStringLiteral("--state"), QStringLiteral("待审核")}),
              (QStringList{QStringLiteral("110101199001010038"), QStringLiteral("11010119900101005X"),
                           QStringLiteral("110101199001010011")}));
}

// More candidates than the driver fetches at once (100), every tenth with a photo: each is exported once,
// in order, and so is each photo, read between the rows while the cursor is open.
TEST_F(PostgresList, ExportWritesEveryCandidateAndPhotoAcrossTheDriversBatches) {
    office::statements::execute(check, QStringLiteral("insert into 考生 (身份证号码, 姓名) select "
                                                      "'9' || lpad(n::text, 17, '0'), '名' || n "
                                                      "from generate_series(1, 250) as n"));
    QStringList ids;
    for (int n = 1; n <= 250; ++n)
        ids << QStringLiteral("9%1").arg(n, 17, 10, QLatin1Char('0'));
    const QByteArray photo = testsupport::solidPictureBytes(QSize(4, 6), Qt::red, "PNG");
    for (int n = 10; n <= 250; n += 10)
        office::statements::execute(check, QStringLiteral("update 考生 set 照片 = ? where 身份证号码 = ?"),
                                    {photo, ids[n - 1]});

    const QString csv = home.file(QStringLiteral("all.csv"));
    const QString photos = home.file(QStringLiteral("photos"));
    const AdminRun run = admin({QStringLiteral("export"), csv, QStringLiteral("--photos"), photos});
    ASSERT_EQ(run.exitCode, 0) << run;
    EXPECT_TRUE(run.out.contains(QStringLiteral("已导出 25 张照片；225 名考生没有照片。"))) << run;

    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines =
        QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 251);
    for (int n = 1; n <= 250; ++n)
        EXPECT_TRUE(lines[n].contains(ids[n - 1])) << lines[n].toStdString();
    QStringList written;
    for (int n = 10; n <= 250; n += 10)
        written << ids[n - 1] + QStringLiteral(".bmp");
    EXPECT_EQ(QDir(photos).entryList(QDir::Files, QDir::Name), written);
    EXPECT_EQ(QImage(QDir(photos).filePath(written.last())).size(), QSize(4, 6));
}

} // namespace
