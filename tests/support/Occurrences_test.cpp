#include "support/Occurrences.h"

#include <QRandomGenerator>
#include <QString>
#include <QStringList>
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

// The position rule as first written: search again one character after each occurrence's start.
qsizetype nthOccurrenceReference(const QString& text, qsizetype n, const QString& find) {
    qsizetype from = 0;
    for (qsizetype k = 1; n >= 1 && !find.isEmpty(); ++k) {
        const qsizetype at = text.indexOf(find, from);
        if (at < 0)
            return 0;
        if (k == n)
            return at + 1;
        from = at + 1;
    }
    return 0;
}

// The removal rule as first written: at each position remove every copy that starts there.
QString removeLeftToRightReference(QString text, const QString& find) {
    for (qsizetype i = 0; !find.isEmpty() && i < text.size(); ++i)
        while (QStringView(text).sliced(i).startsWith(find))
            text.remove(i, find.size());
    return text;
}

// Texts with much self-overlap, where a matcher's fall-backs and the removals interact: periodic and
// Fibonacci words, runs with one different character, random words over two or three letters.
QStringList structuredWords(QRandomGenerator& random) {
    QStringList words = {"a", "ab", "aab", "aba", "abaab", "abaababa", "aaab", "abab", "abba", "aabaa"};
    QString fibonacci = "a", previous = "b";
    while (fibonacci.size() < 40) {
        const QString next = fibonacci + previous;
        previous = fibonacci;
        fibonacci = next;
        words << fibonacci.left(random.bounded(1, int(fibonacci.size()) + 1));
    }
    for (int i = 0; i < 20; ++i) {
        QString word;
        const int length = 1 + random.bounded(8);
        for (int j = 0; j < length; ++j)
            word.append(QChar(u'a' + random.bounded(3)));
        words << word;
    }
    return words;
}

TEST(Occurrences, AllThreeAgreeWithTheRulesOnSelfOverlappingTexts) {
    QRandomGenerator random(2024);
    for (int round = 0; round < 400; ++round) {
        const QStringList words = structuredWords(random);
        QString find = words[random.bounded(int(words.size()))];
        if (random.bounded(2))
            find = find.repeated(1 + random.bounded(3)) + find.left(random.bounded(int(find.size()) + 1));
        QString text;
        while (text.size() < 60)
            text += random.bounded(4) ? find.left(1 + random.bounded(int(find.size())))
                                      : words[random.bounded(int(words.size()))];
        ASSERT_EQ(support::countByRemoval(text, find), countByRemovalReference(text, find))
            << text.toStdString() << " / " << find.toStdString();
        ASSERT_EQ(support::removeLeftToRight(text, find), removeLeftToRightReference(text, find))
            << text.toStdString() << " / " << find.toStdString();
        for (qsizetype n = 1; n <= 8; ++n)
            ASSERT_EQ(support::nthOccurrence(text, n, find), nthOccurrenceReference(text, n, find))
                << text.toStdString() << " / " << find.toStdString() << " / " << n;
    }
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
    // A long search text in a text made of its own characters: every removal re-reads 49,999 of them.
    const QString half(50000, u'a');
    EXPECT_EQ(support::countByRemoval(text, half), 50001);
    EXPECT_EQ(support::countByRemoval(text.left(99999) + u'b', half.left(49999) + u'b'), 50001);
    EXPECT_EQ(support::nthOccurrence(text, 50001, half), 50001);
    EXPECT_EQ(support::removeLeftToRight(text + u'a', half), QStringLiteral("a"));
}

} // namespace
