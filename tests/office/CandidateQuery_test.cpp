// The paged candidates' list on a real SQLite file: the state that the database works out agrees with
// the office's own reading of each row, and filtering, ordering, paging and finding rows agree with
// the whole list worked out here.
#include "office/CandidateQuery.h"
#include "office/Candidates.h"
#include "tests/office/OfficeFixture.h"

#include <algorithm>

namespace {

using office::CandidateColumn;
using office::CandidateListFilter;
using office::CandidateOrder;
using office::CandidateQuery;
using office::CandidateState;
using Columns = testsupport::RegistrationFixture::Columns;

class CandidateQueryTest : public OfficeTest {
protected:
    QStringList ids(const CandidateListFilter& filter, const CandidateOrder& order, qint64 first = 0,
                    int limit = 1000) {
        const auto rows = CandidateQuery(*database).rows(filter, order, first, limit);
        EXPECT_TRUE(rows) << rows.message().toStdString();
        QStringList result;
        if (rows)
            for (const office::CandidateLine& line : *rows)
                result << line.id;
        return result;
    }
};

TEST_F(CandidateQueryTest, StateAgreesWithTheOfficesReadingOfEveryKindOfRow) {
    const QString name = QStringLiteral("姓名");
    const struct {
        const char* id;
        Columns columns;
        const char* update; // run on the row after it is added (the flags' triggers see it)
        CandidateState expected;
    } cases[] = {
        {"account", {}, "", CandidateState::NotSubmitted},
        {"blank",
         {{name, QStringLiteral(" \t\u3000")}, {QStringLiteral("审核"), true}},
         "",
         CandidateState::NotSubmitted},
        {"lastcolumn",
         {{QStringLiteral("证明人25"), QStringLiteral("某")}},
         "",
         CandidateState::AwaitingReview},
        {"notes",
         {{QStringLiteral("奖惩情况"), QStringLiteral("\n无\n")}},
         "",
         CandidateState::AwaitingReview},
        {"waiting", {{name, QStringLiteral("甲")}}, "", CandidateState::AwaitingReview},
        {"yes", {{name, QStringLiteral("乙")}}, "审核 = 'yes', 通过 = 1", CandidateState::AwaitingReview},
        {"spaced", {{name, QStringLiteral("丙")}}, "审核 = ' TRUE ', 通过 = 'False'", CandidateState::Failed},
        {"two", {{name, QStringLiteral("丁")}}, "审核 = 2, 通过 = 'true'", CandidateState::Passed},
        {"roomonly",
         {{name, QStringLiteral("戊")}},
         "审核 = 1, 通过 = 1, 考场编号 = 1",
         CandidateState::Passed},
        {"seatonly",
         {{name, QStringLiteral("癸")}},
         "审核 = 1, 通过 = 1, 座位号 = 4, 打印 = 1",
         CandidateState::Passed},
        {"emptyseat",
         {{name, QStringLiteral("己")}},
         "审核 = 1, 通过 = 1, 考场编号 = 1, 座位号 = ''",
         CandidateState::Passed},
        {"seated",
         {{name, QStringLiteral("庚")}},
         "审核 = 1, 通过 = 1, 考场编号 = 1, 座位号 = 2",
         CandidateState::Seated},
        {"unknownroom",
         {{name, QStringLiteral("辛")}},
         "审核 = 1, 通过 = 1, 考场编号 = 99, 座位号 = 1",
         CandidateState::Seated},
        {"printed",
         {{name, QStringLiteral("壬")}},
         "审核 = 1, 通过 = 1, 考场编号 = 1, 座位号 = 3, 打印 = 'TRUE'",
         CandidateState::Printed},
    };
    for (const auto& c : cases) {
        const QString id = QString::fromUtf8(c.id);
        ASSERT_TRUE(fixture.addCandidate(id, c.columns)) << c.id;
        if (*c.update) {
            ASSERT_TRUE(fixture.execute(
                QStringLiteral("UPDATE 考生 SET %1 WHERE 身份证号码 = ?").arg(QString::fromUtf8(c.update)),
                {id}));
        }
    }
    const auto rows = CandidateQuery(*database).rows({}, {}, 0, 100);
    ASSERT_TRUE(rows) << rows.message().toStdString();
    ASSERT_EQ(rows->size(), int(std::size(cases)));
    office::Candidates candidates(*database);
    for (const office::CandidateLine& line : *rows) {
        const auto* c = std::find_if(std::begin(cases), std::end(cases),
                                     [&](const auto& k) { return QString::fromUtf8(k.id) == line.id; });
        ASSERT_NE(c, std::end(cases)) << line.id.toStdString();
        const auto record = candidates.find(line.id);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->state, c->expected) << c->id << ": the office reads " << int(record->state);
        EXPECT_EQ(line.state, c->expected) << c->id << ": the query gives " << int(line.state);
    }
    // Each state filters exactly its own rows.
    for (const CandidateState state : office::allStates()) {
        CandidateListFilter filter;
        filter.state = state;
        const auto count = CandidateQuery(*database).count(filter);
        ASSERT_TRUE(count);
        EXPECT_EQ(*count, std::count_if(std::begin(cases), std::end(cases), [&](const auto& k) {
            return k.expected == state;
        })) << int(state);
    }
}

// 40 candidates: names from a small set (many alike), two posts, every third one reviewed and passed.
class ListOfForty : public CandidateQueryTest {
protected:
    void SetUp() override {
        CandidateQueryTest::SetUp();
        const QStringList names = {QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("王五")};
        for (int i = 0; i < 40; ++i) {
            const QString id = QStringLiteral("1501%1").arg(i * 7 % 40, 4, 10, QLatin1Char('0'));
            const QString name = i % 4 == 3 ? QStringLiteral("Zhao_%1").arg(i) : names[i % 4];
            Columns columns{{QStringLiteral("姓名"), name},
                            {QStringLiteral("应聘岗位"),
                             i % 2 ? QStringLiteral("财务会计") : QStringLiteral("信息技术")}};
            if (i % 3 == 0)
                columns << qMakePair(QStringLiteral("审核"), QVariant(true))
                        << qMakePair(QStringLiteral("通过"), QVariant(true));
            ASSERT_TRUE(fixture.addCandidate(id, columns));
            all << Line{id, name, i % 2 != 0, i % 3 == 0};
        }
    }
    struct Line {
        QString id;
        QString name;
        bool finance;
        bool passed;
    };
    QList<Line> all;
};

TEST_F(ListOfForty, FiltersOrdersAndPagesAsTheWholeListDoes) {
    CandidateListFilter filter;
    filter.post = QStringLiteral("财务会计");
    filter.state = CandidateState::AwaitingReview;
    const CandidateOrder byNameDown{CandidateColumn::Name, true};

    QList<Line> expected;
    for (const Line& line : all)
        if (line.finance && !line.passed)
            expected << line;
    std::sort(expected.begin(), expected.end(),
              [](const Line& a, const Line& b) { return a.name != b.name ? a.name > b.name : a.id > b.id; });
    QStringList expectedIds;
    for (const Line& line : expected)
        expectedIds << line.id;

    const auto count = CandidateQuery(*database).count(filter);
    ASSERT_TRUE(count);
    EXPECT_EQ(*count, expectedIds.size());
    EXPECT_EQ(ids(filter, byNameDown), expectedIds);
    // Pages of 4 put together are the whole list, and the last one is short.
    QStringList paged;
    for (qint64 first = 0; first < *count; first += 4)
        paged << ids(filter, byNameDown, first, 4);
    EXPECT_EQ(paged, expectedIds);
    EXPECT_TRUE(ids(filter, byNameDown, *count, 4).isEmpty());

    // Where a candidate is, and the next one awaiting review from a row on.
    CandidateQuery query(*database);
    for (int row = 0; row < expectedIds.size(); ++row) {
        const auto found = query.rowOf(expectedIds[row], filter, byNameDown);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->value_or(-1), row);
    }
    const auto absent = query.rowOf(QStringLiteral("nobody"), filter, byNameDown);
    ASSERT_TRUE(absent);
    EXPECT_FALSE(absent->has_value());

    const CandidateListFilter everyone;
    const QStringList byId = ids(everyone, {});
    ASSERT_EQ(byId.size(), 40);
    const auto next = query.nextInState(CandidateState::Passed, 1, everyone, {});
    ASSERT_TRUE(next && next->has_value());
    const auto passedAt = [&](qint64 row) {
        return std::find_if(all.begin(), all.end(), [&](const Line& l) { return l.id == byId[row]; })->passed;
    };
    EXPECT_TRUE(passedAt(**next));
    for (qint64 row = 1; row < **next; ++row)
        EXPECT_FALSE(passedAt(row)) << row;
    const auto none = query.nextInState(CandidateState::Printed, 0, everyone, {});
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->has_value());
}

TEST_F(ListOfForty, SearchFindsNumbersAndNamesWithWildcardsTakenLiterally) {
    const struct {
        const char* search;
        int expected;
    } cases[] = {
        {"张三", 10}, {"1501001", 10}, {"zhao_", 10}, {"_", 10}, {"%", 0}, {"!", 0}, {"1501", 40},
    };
    for (const auto& c : cases) {
        CandidateListFilter filter;
        filter.search = QString::fromUtf8(c.search);
        const auto count = CandidateQuery(*database).count(filter);
        ASSERT_TRUE(count);
        EXPECT_EQ(*count, c.expected) << c.search;
        EXPECT_EQ(ids(filter, {}).size(), c.expected) << c.search;
    }
    // The counts per state follow post and search, not the state chosen.
    CandidateListFilter filter;
    filter.post = QStringLiteral("信息技术");
    filter.state = CandidateState::Passed;
    const auto counts = CandidateQuery(*database).countsByState(filter);
    ASSERT_TRUE(counts);
    EXPECT_EQ(counts->value(CandidateState::Passed), 7);          // i = 0, 6, ..., 36
    EXPECT_EQ(counts->value(CandidateState::AwaitingReview), 13); // the other even ones
    EXPECT_FALSE(counts->contains(CandidateState::NotSubmitted));

    const auto posts = CandidateQuery(*database).posts();
    ASSERT_TRUE(posts);
    EXPECT_EQ(posts->first(), QStringLiteral("综合管理"));
    EXPECT_TRUE(posts->contains(QStringLiteral("财务会计")));
}

// Rows found from their keys: in every order, up and down, with empty names, rooms and seats (which
// the engine sorts apart) and many alike, each candidate's row is where the list puts him, and the next
// one awaiting review from each row is the first such row from there on.
TEST_F(CandidateQueryTest, EveryCandidateIsFoundWhereTheListPutsHimInEveryOrder) {
    ASSERT_TRUE(fixture.execute(
        QStringLiteral("INSERT INTO 考场 (编号, 考场号, 地点, 座位数) VALUES (91, 9102, 'A', 30), "
                       "(92, 9101, 'B', 30)")));
    for (int i = 0; i < 24; ++i) {
        Columns columns;
        if (i % 6 != 5) // every sixth one has only an account: no name, no post
            columns << qMakePair(QStringLiteral("姓名"),
                                 QVariant(i % 3 ? QStringLiteral("李四") : QStringLiteral("张三")))
                    << qMakePair(QStringLiteral("应聘岗位"), QVariant(QStringLiteral("信息技术")));
        if (i % 6 < 3 && i % 6 != 0)
            columns << qMakePair(QStringLiteral("审核"), QVariant(true))
                    << qMakePair(QStringLiteral("通过"), QVariant(true));
        if (i % 6 == 2)
            columns << qMakePair(QStringLiteral("考场编号"), QVariant(91 + i % 12 / 6))
                    << qMakePair(QStringLiteral("座位号"), QVariant(i));
        ASSERT_TRUE(
            fixture.addCandidate(QStringLiteral("1502%1").arg(i * 5 % 24, 4, 10, QLatin1Char('0')), columns));
    }
    CandidateQuery query(*database);
    for (const CandidateColumn column :
         {CandidateColumn::Id, CandidateColumn::Name, CandidateColumn::Post, CandidateColumn::State,
          CandidateColumn::Room, CandidateColumn::Seat})
        for (const bool descending : {false, true})
            for (const CandidateListFilter& filter :
                 {CandidateListFilter{}, CandidateListFilter{CandidateState::Passed, QString(), QString()},
                  CandidateListFilter{std::nullopt, QString(), QStringLiteral("李")}}) {
                const CandidateOrder order{column, descending};
                const auto rows = query.rows(filter, order, 0, 100);
                ASSERT_TRUE(rows) << rows.message().toStdString();
                ASSERT_FALSE(rows->isEmpty());
                const std::string where = "column " + std::to_string(int(column)) +
                                          (descending ? " down" : " up") + ", state filter " +
                                          std::to_string(filter.state.has_value()) + ", search " +
                                          filter.search.toStdString();
                for (int row = 0; row < rows->size(); ++row) {
                    const auto found = query.rowOf(rows->at(row).id, filter, order);
                    ASSERT_TRUE(found) << found.message().toStdString();
                    EXPECT_EQ(found->value_or(-1), row) << where << ", " << rows->at(row).id.toStdString();
                    const auto next = query.nextInState(CandidateState::AwaitingReview, row, filter, order);
                    ASSERT_TRUE(next) << next.message().toStdString();
                    const auto expected =
                        std::find_if(rows->begin() + row, rows->end(), [](const office::CandidateLine& line) {
                            return line.state == CandidateState::AwaitingReview;
                        });
                    EXPECT_EQ(next->value_or(-1), expected == rows->end() ? -1 : expected - rows->begin())
                        << where << ", from row " << row;
                }
            }
}

} // namespace
