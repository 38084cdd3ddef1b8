#include "support/Occurrences.h"

#include <QRandomGenerator>
#include <QString>
#include <gtest/gtest.h>

namespace {

// The counting rule as first written: remove the first character of the first occurrence, count one,
// until none is left. Quadratic; a reference for small texts only.
qsizetype countByRemovalReference(QString copy, const QString& find) {
    qsizetype count = 0;
    for (qsizetype at; !find.isEmpty() && (at = copy.indexOf(find)) >= 0; ++count)
        copy.remove(at, 1);
    return count;
}

TEST(Occurrences, CountTable) {
    const struct {
        QString text, find;
        qsizetype count;
    } cases[] = {
        {"C:\\a\\b\\", "\\", 3}, {"aaa", "aa", 2}, {"aab", "ab", 2},   {"abc", "", 0}, {"", "a", 0},
        {"abab", "ab", 2},       {"a", "aa", 0},   {"aaaa", "aaa", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(support::countByRemoval(c.text, c.find), c.count)
            << c.text.toStdString() << " / " << c.find.toStdString();
}

TEST(Occurrences, CountAgreesWithTheRemovalRuleOnRandomTexts) {
    QRandomGenerator random(12345);
    for (int round = 0; round < 3000; ++round) {
        QString text, find;
        const int length = random.bounded(30);
        for (int i = 0; i < length; ++i)
            text.append(QChar(u'a' + random.bounded(2)));
        const int findLength = 1 + random.bounded(4);
        for (int i = 0; i < findLength; ++i)
            find.append(QChar(u'a' + random.bounded(2)));
        ASSERT_EQ(support::countByRemoval(text, find), countByRemovalReference(text, find))
            << text.toStdString() << " / " << find.toStdString();
    }
}

TEST(Occurrences, NthPositionTable) {
    const struct {
        QString text;
        qsizetype n;
        QString find;
        qsizetype position;
    } cases[] = {
        {"C:\\a\\b\\", 2, "\\", 5}, {"C:\\a\\", 3, "\\", 0}, {"a.b.c", 2, ".", 4}, {"aaa", 2, "aa", 2},
        {"a.b", 0, ".", 0},         {"a.b", -1, ".", 0},     {"a.b", 1, "", 0},    {"x", 1, "x", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(support::nthOccurrence(c.text, c.n, c.find), c.position) << c.text.toStdString();
}

TEST(Occurrences, LongTextsAreCountedQuickly) {
    const QString text = QString(100000, u'a');
    EXPECT_EQ(support::countByRemoval(text, QStringLiteral("aa")), 99999);
    EXPECT_EQ(support::countByRemoval(text, QStringLiteral("a")), 100000);
    EXPECT_EQ(support::nthOccurrence(text, 100000, QStringLiteral("a")), 100000);
}

} // namespace
