// Automatic seating previewed and then written on a real SQLite file: the preview is what is written,
// a change after the preview writes nothing, and a shuffle with a seed stays within its group, gives
// the same seats again with the same seed, and is recorded in the audit.
#include "office/Seating.h"
#include "tests/common/QStringPrinter.h"
#include "tests/office/OfficeFixture.h"

#include <QMap>

namespace {

using Seats = QMap<QString, QString>; // identity number → "编号/座位号"

class AutomaticSeating : public OfficeTest {
protected:
    // Two rooms of five seats, and twelve passed candidates in four groups of three (two paper languages,
    // two posts each), their identity numbers mixing the groups.
    void SetUp() override {
        OfficeTest::SetUp();
        ASSERT_TRUE(fixture.execute(QStringLiteral("DELETE FROM 考场")));
        ASSERT_TRUE(fixture.execute(QStringLiteral(
            "INSERT INTO 考场 (编号, 考场号, 地点, 座位数) VALUES (31, 1, '甲楼', 5), (32, 2, '乙楼', 5)")));
        const QString languages[] = {QStringLiteral("汉语"), QStringLiteral("蒙古语")};
        const QString posts[] = {QStringLiteral("财务会计"), QStringLiteral("综合管理")};
        for (int n = 0; n < 12; ++n) {
            const QString id = QStringLiteral("C%1").arg(n, 2, 10, QChar(u'0'));
            addSubmitted(id, true);
            ASSERT_TRUE(fixture.execute(
                QStringLiteral("UPDATE 考生 SET 试卷语言 = ?, 应聘岗位 = ? WHERE 身份证号码 = ?"),
                {languages[n % 2], posts[(n / 2) % 2], id}));
        }
    }

    Seats seats() {
        Seats seats;
        const QStringList rows =
            fixture
                .value(QStringLiteral("SELECT group_concat(身份证号码 || '=' || coalesce(考场编号 || '/' || "
                                      "座位号, ''), ',') FROM 考生"))
                .toString()
                .split(u',');
        for (const QString& row : rows)
            seats.insert(row.section(u'=', 0, 0), row.section(u'=', 1));
        return seats;
    }

    void unseatEveryone() {
        ASSERT_TRUE(fixture.execute(QStringLiteral("UPDATE 考生 SET 考场编号 = NULL, 座位号 = NULL")));
        ASSERT_TRUE(fixture.execute(QStringLiteral("DELETE FROM 操作记录")));
    }

    // Seats everyone with `options` and returns where each sits, then unseats them again.
    Seats seatedWith(const office::SeatingOptions& options) {
        const auto outcome = office::Seating(*database).assignAll(options);
        EXPECT_TRUE(outcome) << outcome.message().toStdString();
        const Seats seated = seats();
        unseatEveryone();
        return seated;
    }

    // The group of a candidate: his paper language and post.
    QString group(const QString& id) {
        return fixture
            .value(QStringLiteral("SELECT 试卷语言 || '/' || 应聘岗位 FROM 考生 WHERE 身份证号码 = ?"), {id})
            .toString();
    }
};

TEST_F(AutomaticSeating, ThePreviewWritesNothingAndIsWhatIsWritten) {
    for (const std::optional<int> seed : {std::optional<int>(), std::optional<int>(41)}) {
        SCOPED_TRACE(seed.value_or(-1));
        office::Seating seating(*database);
        const auto plan = seating.preview({seed});
        ASSERT_TRUE(plan) << plan.message().toStdString();
        EXPECT_EQ(fixture.value(QStringLiteral("SELECT count(*) FROM 考生 WHERE 座位号 IS NOT NULL")),
                  QVariant(0LL));
        EXPECT_EQ(auditRows(), 0);
        ASSERT_EQ(plan->seats.size(), 10);
        ASSERT_EQ(plan->left.size(), 2);

        const auto outcome = seating.assignAll({seed}, *plan);
        ASSERT_TRUE(outcome) << outcome.message().toStdString();
        EXPECT_EQ(outcome->seated, 10);
        EXPECT_EQ(outcome->unseated, 2);
        const Seats written = seats();
        for (const office::PlannedSeat& s : plan->seats)
            EXPECT_EQ(written[s.candidate.id], QStringLiteral("%1/%2").arg(s.room).arg(s.seat))
                << s.candidate.id.toStdString();
        for (const office::LeftUnseated& l : plan->left) {
            EXPECT_EQ(written[l.candidate.id], QString()) << l.candidate.id.toStdString();
            EXPECT_EQ(l.reasonText(), QStringLiteral("考场座位已满"));
        }
        // The figures the preview shows, per room and paper language, as the database now counts them.
        QStringList previewed;
        for (const office::RoomLanguageCount& c : plan->countsByRoom())
            previewed
                << QStringLiteral("%1 %2 %3 %4").arg(c.roomNumber).arg(c.place, c.language).arg(c.count);
        EXPECT_EQ(
            previewed.join(u','),
            fixture
                .value(QStringLiteral(
                    "SELECT group_concat(行, ',') FROM (SELECT 考场.考场号 || ' ' || 考场.地点 || ' ' || "
                    "试卷语言 || ' ' || count(*) AS 行 FROM 考生 JOIN 考场 ON 考场.编号 = 考生.考场编号 "
                    "GROUP BY 考场.考场号, 试卷语言 ORDER BY 考场.考场号, min(座位号))"))
                .toString());
        EXPECT_EQ(previewed.join(u','), QStringLiteral("1 甲楼 汉语 5,2 乙楼 汉语 1,2 乙楼 蒙古语 4"));
        unseatEveryone();
    }
}

TEST_F(AutomaticSeating, AChangeAfterThePreviewWritesNothing) {
    const struct {
        const char* change;
        const char* sql;
    } changes[] = {
        {"a room's capacity", "UPDATE 考场 SET 座位数 = 6 WHERE 编号 = 32"},
        {"a seat taken by hand", "UPDATE 考生 SET 考场编号 = 31, 座位号 = 1 WHERE 身份证号码 = 'C11'"},
        {"a pass withdrawn", "UPDATE 考生 SET 通过 = 0 WHERE 身份证号码 = 'C00'"},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        ASSERT_TRUE(fixture.execute(QStringLiteral("UPDATE 考生 SET 通过 = 1")));
        unseatEveryone();
        office::Seating seating(*database);
        const auto plan = seating.preview();
        ASSERT_TRUE(plan) << plan.message().toStdString();
        ASSERT_TRUE(fixture.execute(QString::fromUtf8(c.sql)));
        const Seats before = seats();

        const auto outcome = seating.assignAll({}, *plan);
        ASSERT_FALSE(outcome);
        EXPECT_TRUE(office::Seating::isChangedSincePreview(outcome.failure()))
            << outcome.message().toStdString();
        EXPECT_EQ(seats(), before);
        EXPECT_EQ(auditRows(), 0);
    }
}

TEST_F(AutomaticSeating, AShuffleStaysInItsGroupIsReproducibleAndRecorded) {
    const Seats ordered = seatedWith({});
    const Seats shuffled = seatedWith({7});
    EXPECT_NE(shuffled, ordered);
    EXPECT_EQ(seatedWith({7}), shuffled);

    // Each group gets the seats it gets in order, only shared out differently among its candidates.
    QMap<QString, QStringList> orderedSeats, shuffledSeats;
    for (const QString& id : ordered.keys()) {
        orderedSeats[group(id)] << ordered[id];
        shuffledSeats[group(id)] << shuffled[id];
    }
    for (const QString& g : orderedSeats.keys()) {
        orderedSeats[g].sort();
        shuffledSeats[g].sort();
        EXPECT_EQ(shuffledSeats[g], orderedSeats[g]) << g.toStdString();
    }

    // The seed in the audit, beside a row for each seat; an ordered run writes no such row.
    ASSERT_TRUE(office::Seating(*database).assignAll({7}));
    EXPECT_EQ(
        fixture.value(QStringLiteral("SELECT group_concat(新值) FROM 操作记录 WHERE 操作 = '自动安排座位'")),
        QVariant(QStringLiteral("组内随机，种子 7：安排 10 名考生")));
    EXPECT_EQ(fixture.value(QStringLiteral("SELECT count(*) FROM 操作记录 WHERE 操作 = '安排座位'")),
              QVariant(10LL));
    unseatEveryone();
    ASSERT_TRUE(office::Seating(*database).assignAll({}));
    EXPECT_EQ(fixture.value(QStringLiteral("SELECT count(*) FROM 操作记录 WHERE 操作 = '自动安排座位'")),
              QVariant(0LL));
}

TEST_F(AutomaticSeating, ANegativeSeedIsRefusedBeforeAnythingIsRead) {
    office::Seating seating(*database);
    for (const auto& refused : {seating.assignAll({-1}).failure(), seating.preview({-1}).failure()})
        EXPECT_EQ(refused.message, QStringLiteral("随机种子必须是 0 或正整数。"));
    EXPECT_EQ(fixture.value(QStringLiteral("SELECT count(*) FROM 考生 WHERE 座位号 IS NOT NULL")),
              QVariant(0LL));
    EXPECT_EQ(auditRows(), 0);
}

} // namespace
