// Passes that the department's signature does not stand behind, on a real SQLite file with a key pair:
// once Model/Office.pub exists they are 未验证 in every view of the office (the paged list and its counts
// worked out by the database, the office's own reading of a row, the whole list and the export), and
// without the file every view takes the review columns as they stand.
#include "office/CandidateQuery.h"
#include "office/Candidates.h"
#include "office/Review.h"
#include "office/Seating.h"
#include "tests/common/DepartmentKeys.h"
#include "tests/common/QStringPrinter.h"
#include "tests/office/OfficeFixture.h"

#include <QFile>
#include <QMap>

namespace {

using office::CandidateListFilter;
using office::CandidateState;

class UnverifiedPasses : public OfficeTest {
protected:
    void SetUp() override {
        OfficeTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(keys.generate());
        const auto signer = [&] {
            return office::DecisionSigner(*office::SigningKey::read(keys.secretFile()));
        };
        const auto pass = [&](const QString& id) {
            addSubmitted(id);
            ASSERT_TRUE(office::Review(*database, signer()).pass(id, std::nullopt));
        };
        const auto byHand = [&](const QString& id, const QString& set) {
            addSubmitted(id);
            ASSERT_TRUE(
                fixture.execute(QStringLiteral("UPDATE 考生 SET %1 WHERE 身份证号码 = ?").arg(set), {id}));
        };

        addSubmitted(QStringLiteral("waiting"));
        pass(QStringLiteral("failed"));
        ASSERT_TRUE(office::Review(*database, signer())
                        .fail(QStringLiteral("failed"), QStringLiteral("照片不清晰"), std::nullopt));
        pass(QStringLiteral("passed"));
        pass(QStringLiteral("seated"));
        ASSERT_TRUE(office::Seating(*database, signer()).assign(QStringLiteral("seated"), 1, 1));
        // The review columns written by a client, without the office.
        byHand(QStringLiteral("hand"), QStringLiteral("审核 = 1, 通过 = 1, 考场编号 = 2, 座位号 = 7"));
        byHand(QStringLiteral("handpass"), QStringLiteral("审核 = 1, 通过 = 1"));
        byHand(QStringLiteral("handprint"),
               QStringLiteral("审核 = 1, 通过 = 1, 考场编号 = 1, 座位号 = 3, 打印 = 1"));
        byHand(QStringLiteral("garbage"), QStringLiteral("审核 = 1, 通过 = 1, 签名 = '1:AAAA'"));
        byHand(QStringLiteral("blank"), QStringLiteral("审核 = 1, 通过 = 1, 签名 = '  '"));
        // Identity numbers that no literal would spell: a quote and a NUL, and bytes that are not UTF-8.
        byHand(quoteAndNul, QStringLiteral("审核 = 1, 通过 = 1, 签名 = '1:AAAA'"));
        ASSERT_TRUE(
            fixture.execute(QStringLiteral("INSERT INTO 考生 (身份证号码, 姓名, 审核, 通过, 签名) VALUES "
                                           "(CAST(x'7A41EDA080' AS TEXT), '某', 1, 1, '1:AAAA')")));
        // Another candidate's signature, which verifies only over his row.
        byHand(
            QStringLiteral("copied"),
            QStringLiteral("审核 = 1, 通过 = 1, 签名 = (SELECT 签名 FROM 考生 WHERE 身份证号码 = 'seated')"));
        // Passed by the office, then his data changed behind its back; and the withdrawn pass put back.
        pass(QStringLiteral("renamed"));
        ASSERT_TRUE(
            fixture.execute(QStringLiteral("UPDATE 考生 SET 姓名 = '改名' WHERE 身份证号码 = 'renamed'")));
        pass(QStringLiteral("reseated"));
        ASSERT_TRUE(office::Seating(*database, signer()).assign(QStringLiteral("reseated"), 1, 2));
        ASSERT_TRUE(
            fixture.execute(QStringLiteral("UPDATE 考生 SET 座位号 = 9 WHERE 身份证号码 = 'reseated'")));
    }

    // Every candidate's state as the paged list (worked out by the database) gives it.
    QMap<QString, CandidateState> listed(const CandidateListFilter& filter = {}) {
        const auto rows = office::CandidateQuery(*database).rows(filter, {}, 0, 100);
        EXPECT_TRUE(rows) << rows.message().toStdString();
        QMap<QString, CandidateState> states;
        if (rows)
            for (const office::CandidateLine& line : *rows)
                states.insert(line.id, line.state);
        return states;
    }

    testsupport::DepartmentKeys keys;
    const QString quoteAndNul = QStringLiteral("o'brien") + QChar(0) + QStringLiteral("x");
    const QString notUtf8 = QString::fromUtf8("zA\xED\xA0\x80"); // as the embedded engine reads it
};

TEST_F(UnverifiedPasses, WithTheKeyInstalledEveryViewShowsThemAsUnverified) {
    const QMap<QString, CandidateState> expected = {
        {QStringLiteral("waiting"), CandidateState::AwaitingReview},
        {QStringLiteral("failed"), CandidateState::Failed},
        {QStringLiteral("passed"), CandidateState::Passed},
        {QStringLiteral("seated"), CandidateState::Seated},
        {QStringLiteral("hand"), CandidateState::Unverified},
        {QStringLiteral("handpass"), CandidateState::Unverified},
        {QStringLiteral("handprint"), CandidateState::Unverified},
        {QStringLiteral("garbage"), CandidateState::Unverified},
        {QStringLiteral("blank"), CandidateState::Unverified},
        {QStringLiteral("copied"), CandidateState::Unverified},
        {QStringLiteral("renamed"), CandidateState::Unverified},
        {QStringLiteral("reseated"), CandidateState::Unverified},
        {quoteAndNul, CandidateState::Unverified},
        {notUtf8, CandidateState::Unverified},
    };
    EXPECT_EQ(listed(), expected);

    office::Candidates candidates(*database);
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        if (it.key() == notUtf8)
            continue; // no text finds him by his number
        const auto record = candidates.find(it.key());
        ASSERT_TRUE(record) << record.message().toStdString();
        EXPECT_EQ(record->state, it.value()) << it.key().toStdString();
    }
    const auto exported = candidates.all();
    ASSERT_TRUE(exported);
    for (const office::CandidateRecord& record : *exported)
        EXPECT_EQ(record.state, expected.value(record.id)) << record.id.toStdString();

    // Counted as a state of their own, and filtered by it, on both sides.
    const auto counts = office::CandidateQuery(*database).countsByState({});
    ASSERT_TRUE(counts);
    EXPECT_EQ(counts->value(CandidateState::Unverified), 10);
    EXPECT_EQ(counts->value(CandidateState::Passed), 1);
    EXPECT_EQ(counts->value(CandidateState::Seated), 1);
    EXPECT_FALSE(counts->contains(CandidateState::Printed));
    CandidateListFilter unverified;
    unverified.state = CandidateState::Unverified;
    EXPECT_EQ(listed(unverified).size(), 10);
    EXPECT_EQ(*office::CandidateQuery(*database).count(unverified), 10);

    // Sorted by state, they come between the failed and the passed.
    const auto byState =
        office::CandidateQuery(*database).rows({}, {office::CandidateColumn::State, false}, 0, 100);
    ASSERT_TRUE(byState);
    QList<CandidateState> order;
    for (const office::CandidateLine& line : *byState)
        if (order.isEmpty() || order.last() != line.state)
            order << line.state;
    EXPECT_EQ(order, (QList<CandidateState>{CandidateState::AwaitingReview, CandidateState::Failed,
                                            CandidateState::Unverified, CandidateState::Passed,
                                            CandidateState::Seated}));
}

// A list checks the passes when it is first read and when asked to (a window's reading after a
// change); a new filter or page goes by that check.
TEST_F(UnverifiedPasses, TheListChecksThePassesAnewWhenAsked) {
    office::CandidateQuery query(*database);
    ASSERT_EQ(query.countsByState({})->value(CandidateState::Seated), 1);
    // The seat put back as the office signed it: the signature verifies over the row again.
    ASSERT_TRUE(fixture.execute(QStringLiteral("UPDATE 考生 SET 座位号 = 2 WHERE 身份证号码 = 'reseated'")));
    EXPECT_EQ(query.countsByState({})->value(CandidateState::Seated), 1);
    ASSERT_TRUE(query.checkPasses());
    EXPECT_EQ(query.countsByState({})->value(CandidateState::Seated), 2);
    EXPECT_EQ(listed().value(QStringLiteral("reseated")), CandidateState::Seated);
    // A key pair made anew: nothing that the old key signed counts any more.
    QFile::remove(registration::PublicKey::path());
    testsupport::DepartmentKeys newKeys;
    ASSERT_NO_FATAL_FAILURE(newKeys.generate());
    ASSERT_TRUE(query.checkPasses());
    const auto counts = query.countsByState({});
    EXPECT_EQ(counts->value(CandidateState::Unverified), 12);
    EXPECT_FALSE(counts->contains(CandidateState::Seated));
}

// After a decision the list checks the decided candidate alone: his pass counts from then on, or no
// longer, while the others keep the outcome of the last check of the whole list.
TEST_F(UnverifiedPasses, AfterADecisionOnlyTheDecidedCandidatesPassIsCheckedAnew) {
    office::CandidateQuery query(*database);
    ASSERT_EQ(listed().value(QStringLiteral("handpass")), CandidateState::Unverified);
    // Passed by the office: signed, and vouched for at once.
    ASSERT_TRUE(
        office::Review(*database, office::DecisionSigner(*office::SigningKey::read(keys.secretFile())))
            .pass(QStringLiteral("handpass"), std::nullopt));
    EXPECT_EQ(query.stateNow(QStringLiteral("handpass"))->value_or(CandidateState::NotSubmitted),
              CandidateState::Passed);
    // Changed behind the office's back: his signature no longer stands behind him.
    ASSERT_TRUE(fixture.execute(QStringLiteral("UPDATE 考生 SET 姓名 = '改名' WHERE 身份证号码 = 'passed'")));
    EXPECT_EQ(query.stateNow(QStringLiteral("passed"))->value_or(CandidateState::NotSubmitted),
              CandidateState::Unverified);
    // The seat put back as the office signed it counts only once the whole list is checked again.
    ASSERT_TRUE(fixture.execute(QStringLiteral("UPDATE 考生 SET 座位号 = 2 WHERE 身份证号码 = 'reseated'")));
    const auto counts = query.countsByState({});
    EXPECT_EQ(counts->value(CandidateState::Seated), 1);
    EXPECT_EQ(counts->value(CandidateState::Passed), 1); // handpass; passed is 未验证 now
    EXPECT_FALSE(query.stateNow(QStringLiteral("nobody"))->has_value());
}

TEST_F(UnverifiedPasses, WithoutTheKeyTheReviewColumnsAreTakenAsTheyStand) {
    ASSERT_TRUE(QFile::remove(registration::PublicKey::path()));
    const QMap<QString, CandidateState> states = listed();
    EXPECT_EQ(states.value(QStringLiteral("hand")), CandidateState::Seated);
    EXPECT_EQ(states.value(QStringLiteral("handpass")), CandidateState::Passed);
    EXPECT_EQ(states.value(QStringLiteral("handprint")), CandidateState::Printed);
    EXPECT_EQ(states.value(QStringLiteral("renamed")), CandidateState::Passed);
    EXPECT_FALSE(office::CandidateQuery(*database).countsByState({})->contains(CandidateState::Unverified));
    const auto record = office::Candidates(*database).find(QStringLiteral("hand"));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->state, CandidateState::Seated);
}

} // namespace
