// The counts per state above the reviewer's list, on a real SQLite file: after each decision, filter,
// search and cleared search they are the database's exact counts (read afresh on a connection of the
// test's own), though the window moves only the decided candidate from one state to another; another
// reviewer's decision shows after F5. A sort keeps the candidate shown current.
#include "office/CandidateQuery.h"
#include "office/Review.h"
#include "reviewer/CandidateListModel.h"
#include "tests/reviewer/ReviewerTestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableView>

namespace {

class ListCounts : public reviewertest::ReviewerTest {
protected:
    void SetUp() override {
        ReviewerTest::SetUp();
        // Twelve who submitted, over two posts and two names, two of them passed already, and an account.
        for (int i = 0; i < 12; ++i)
            addSubmitted(QStringLiteral("15010219900101%1").arg(i, 4, 10, QLatin1Char('0')),
                         i % 3 ? QStringLiteral("李四%1").arg(i) : QStringLiteral("张三%1").arg(i),
                         i % 2 ? QStringLiteral("财务会计") : QStringLiteral("信息技术"),
                         i < 2 ? Columns{{QStringLiteral("审核"), true}, {QStringLiteral("通过"), true}}
                               : Columns{});
        ASSERT_TRUE(fixture.addCandidate(QStringLiteral("150102199001019999")));
        ASSERT_TRUE(fixture.execute(
            QStringLiteral("INSERT INTO 词典 (字段, 值, 编号) VALUES ('不通过理由', '照片不清晰', 1)")));
    }

    // "状态 n" for every state, as the label shows them, and the length of the list it gives.
    QString shown() {
        const QString text = control<QLabel>("counts")->text();
        const auto length = QRegularExpression(QStringLiteral("（列表 (\\d+) 人）")).match(text);
        EXPECT_TRUE(length.hasMatch()) << text.toStdString();
        EXPECT_EQ(length.captured(1).toInt(), control<QTableView>("candidates")->model()->rowCount());
        return text.section(u'：', 1).section(QStringLiteral("（"), 0, 0).trimmed();
    }
    // The same from the database's own count of the list as the window filters it now.
    QString exact() {
        auto other = office::Database::open();
        EXPECT_TRUE(other);
        const auto counts = office::CandidateQuery(**other).countsByState(currentFilter());
        EXPECT_TRUE(counts);
        QStringList parts;
        for (const office::CandidateState state : office::allStates())
            parts << QStringLiteral("%1 %2").arg(office::stateName(state)).arg(counts->value(state));
        return parts.join(QStringLiteral("　"));
    }
    office::CandidateListFilter currentFilter() {
        return qobject_cast<reviewer::CandidateListModel*>(control<QTableView>("candidates")->model())
            ->filter();
    }
    QString currentId() {
        auto* table = control<QTableView>("candidates");
        return table->model()->index(table->currentIndex().row(), 0).data().toString();
    }
    void pass() { QTest::keyClick(window.get(), Qt::Key_F8); }
    void failWithReason() {
        auto* reason = control<QComboBox>("reason");
        reason->setCurrentIndex(reason->findText(QStringLiteral("照片不清晰")));
        QTest::keyClick(window.get(), Qt::Key_F9);
    }
};

TEST_F(ListCounts, AreExactAfterEachDecisionFilterSearchAndAnotherReviewersDecision) {
    open();
    EXPECT_EQ(shown(), exact());
    const QString first = currentId();
    pass();
    EXPECT_NE(currentId(), first);
    EXPECT_EQ(column("通过", first), QVariant(1LL));
    EXPECT_EQ(shown(), exact());
    failWithReason();
    EXPECT_EQ(shown(), exact());

    // Filtered to those awaiting review: the decided one leaves the list, the next takes his row.
    auto* stateFilter = control<QComboBox>("stateFilter");
    stateFilter->setCurrentIndex(stateFilter->findText(QStringLiteral("待审核")));
    EXPECT_EQ(shown(), exact());
    const int awaiting = control<QTableView>("candidates")->model()->rowCount();
    const int row = control<QTableView>("candidates")->currentIndex().row();
    pass();
    EXPECT_EQ(control<QTableView>("candidates")->model()->rowCount(), awaiting - 1);
    EXPECT_EQ(control<QTableView>("candidates")->currentIndex().row(), row);
    EXPECT_EQ(shown(), exact());

    // A search, a decision in it, and the whole list again when it is cleared.
    stateFilter->setCurrentIndex(0);
    auto* search = control<QLineEdit>("search");
    search->setText(QStringLiteral("张三"));
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(shown(), exact());
    ASSERT_TRUE(currentId().startsWith(QStringLiteral("1501021990010")));
    failWithReason();
    EXPECT_EQ(shown(), exact());
    search->clear();
    EXPECT_EQ(currentFilter().search, QString());
    EXPECT_EQ(shown(), exact());
    pass();
    EXPECT_EQ(shown(), exact());

    // Another reviewer passes two and fails one meanwhile: this window sees them after F5.
    auto other = office::Database::open();
    ASSERT_TRUE(other);
    int decided = 0;
    for (int i = 11; i >= 2 && decided < 3; --i) {
        const QString id = QStringLiteral("15010219900101%1").arg(i, 4, 10, QLatin1Char('0'));
        if (column("审核", id) == QVariant(1LL) || id == currentId())
            continue;
        const auto result =
            decided < 2 ? office::Review(**other).pass(id, std::nullopt)
                        : office::Review(**other).fail(id, QStringLiteral("照片不清晰"), std::nullopt);
        ASSERT_TRUE(result) << result.message().toStdString();
        ++decided;
    }
    ASSERT_EQ(decided, 3);
    const QString before = shown();
    EXPECT_NE(before, exact());
    QTest::keyClick(window.get(), Qt::Key_F5);
    EXPECT_EQ(shown(), exact());
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ListCounts, ASortByEveryHeadingKeepsTheCandidateShownCurrent) {
    open();
    auto* table = control<QTableView>("candidates");
    table->selectRow(5);
    const QString shownId = currentId();
    for (const int column : {1, 2, 4, 0})
        for (const Qt::SortOrder order : {Qt::DescendingOrder, Qt::AscendingOrder}) {
            table->sortByColumn(column, order);
            EXPECT_EQ(currentId(), shownId) << column << ' ' << int(order);
            EXPECT_EQ(table->selectionModel()->selectedRows().size(), 1);
            EXPECT_EQ(shown(), exact());
        }
}

} // namespace
