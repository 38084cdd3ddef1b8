#include "support/StringUtil.h"
#include "tests/common/InterfaceRecorder.h"
#include "tests/common/QStringPrinter.h"

#include <QVariantList>
#include <gtest/gtest.h>

namespace {

const support::StringUtil util;

const QString Chinese = QStringLiteral("中文"); // two double-byte characters in GBK

TEST(StringUtil, TiHuanReplacesWithoutRescanning) {
    const struct {
        QString value, from, to, result;
    } cases[] = {
        {"aXbXc", "X", "YY", "aYYbYYc"},
        {"abc", "X", "Y", "abc"},
        {"", "X", "Y", ""},
        {"aaaa", "aa", "a", "aa"},
        {"aXa", "X", "XX", "aXXa"},
        {"abc", "", "Y", "abc"},
        {"XX", "X", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(util.TiHuan(c.value, c.from, c.to), c.result) << c.value.toStdString();

    const QString longest = QString(32767, u'a');
    EXPECT_EQ(util.TiHuan(longest, QStringLiteral("a"), QStringLiteral("bb")), QString(65534, u'b'));
    EXPECT_EQ(util.TiHuan(longest + u'a', QStringLiteral("a"), QStringLiteral("b")), QString()); // overflow
}

TEST(StringUtil, DeleteStrScansOnceWithoutLookingBack) {
    const struct {
        QString text, remove, result;
    } cases[] = {
        {"aabb", "ab", "ab"}, {"a<b>c", "<", "ab>c"}, {"xxx", "x", ""},
        {"abc", "", "abc"},   {"", "a", ""},          {"abab", "ab", ""},
    };
    for (const auto& c : cases) {
        QString text = c.text;
        EXPECT_EQ(util.DeleteStr(text, c.remove), c.result) << c.text.toStdString();
        EXPECT_EQ(text, c.result);
    }
    QString withNul = QString::fromLatin1("a\0b\0", 4);
    EXPECT_EQ(util.DeleteStr(withNul, QString(QChar(0))), QStringLiteral("ab"));
    QString large = QString(100000, u'x') + u'y';
    EXPECT_EQ(util.DeleteStr(large, QStringLiteral("x")), QStringLiteral("y"));
}

TEST(StringUtil, SelectStrCountsFieldsFromEitherEnd) {
    const QString abc = QStringLiteral("a,b,c");
    const QString comma = QStringLiteral(",");
    EXPECT_EQ(util.SelectStr(abc, 1, comma), QStringLiteral("a"));
    EXPECT_EQ(util.SelectStr(abc, 2, comma), QStringLiteral("b"));
    EXPECT_EQ(util.SelectStr(abc, 4, comma), QString());
    EXPECT_EQ(util.SelectStr(abc, 0, comma), QString());
    EXPECT_EQ(util.SelectStrRev(abc, 1, comma), QStringLiteral("c"));
    EXPECT_EQ(util.SelectStrRev(abc, 3, comma), QStringLiteral("a"));
    EXPECT_EQ(util.SelectStrRev(abc, 4, comma), QString());
    EXPECT_EQ(util.SelectStr(QStringLiteral("a,,b"), 2, comma), QString());
    EXPECT_EQ(util.SelectStr(abc, 1, QString()), abc);
    EXPECT_EQ(util.SelectStr(abc, 1, QStringLiteral(";")), abc);
    EXPECT_EQ(util.SelectStr(QString(), 1, comma), QString());
    EXPECT_EQ(util.SelectStr(QStringLiteral("a::b"), 2, QStringLiteral("::")), QStringLiteral("b"));
}

TEST(StringUtil, SelectMidStr) {
    const struct {
        QString text, start, end, result;
    } cases[] = {
        {"x[ab]y", "[", "]", "ab"},    {"x]ab[y", "[", "]", ""}, {"x[]y", "[", "]", ""},
        {"x<<ab>>", "<<", ">>", "ab"}, {"xaby", "[", "]", ""},   {"x[ab", "[", "]", ""},
        {"abab", "ab", "b", ""}, // the first "b" lies inside the start text
    };
    for (const auto& c : cases)
        EXPECT_EQ(util.SelectMidStr(c.text, c.start, c.end), c.result) << c.text.toStdString();
}

TEST(StringUtil, SelectStrSpaceSplitsAtSpacesAndTabs) {
    const struct {
        int index;
        QString word;
    } cases[] = {{1, "a"}, {2, "b"}, {3, "c"}, {4, ""}, {0, ""}, {-1, ""}};
    for (const auto& c : cases) {
        QString text = QStringLiteral(" a\tb   c ");
        EXPECT_EQ(util.SelectStrSpace(text, c.index), c.word) << c.index;
        EXPECT_EQ(text, QStringLiteral(" a  b   c ")); // the tab became two spaces in the caller
    }
    QString empty;
    EXPECT_EQ(util.SelectStrSpace(empty, 1), QString());
}

TEST(StringUtil, SelectStrfTrimsFieldsAndLeavesTheWorkingText) {
    const struct {
        int index;
        QString field, left;
    } cases[] = {
        {1, "a", "a, b,,c, end"}, {2, "b", "b,,c, end"}, {3, "", ",c, end"},
        {4, "c", "c, end"},       {5, "", "end"},        {0, "", "end"},
    };
    for (const auto& c : cases) {
        QString text = QStringLiteral("a, b,,c");
        EXPECT_EQ(util.SelectStrf(text, c.index, QStringLiteral(",")), c.field) << c.index;
        EXPECT_EQ(text, c.left) << c.index;
    }
    // With a separator of several characters the next field starts with its second character.
    QString text = QStringLiteral("a::b");
    EXPECT_EQ(util.SelectStrf(text, 2, QStringLiteral("::")), QStringLiteral(":b"));
    QString noSeparator = QStringLiteral("abc");
    EXPECT_EQ(util.SelectStrf(noSeparator, 1, QString()), QString());
}

TEST(StringUtil, OccurrenceCountAndPosition) {
    EXPECT_EQ(util.findStrCount(QStringLiteral("aaa"), QStringLiteral("aa")), 2);
    EXPECT_EQ(util.findStrCount(QStringLiteral("a.b.c"), QStringLiteral(".")), 2);
    EXPECT_EQ(util.findStrCount(QStringLiteral("abc"), QStringLiteral("x")), 0);
    EXPECT_EQ(util.SelectStrIndex(QStringLiteral("a.b.c"), 2, QStringLiteral(".")), 4);
    EXPECT_EQ(util.SelectStrIndex(QStringLiteral("a.b.c"), 3, QStringLiteral(".")), 0);
    const QString large = QString(100000, u'a');
    EXPECT_EQ(util.findStrCount(large, QStringLiteral("aa")), 99999);
    EXPECT_EQ(util.SelectStrIndex(large, 100000, QStringLiteral("a")), 100000);
}

TEST(StringUtil, DisplayWidthCountsDoubleByteCharactersTwice) {
    const struct {
        QString text;
        int width;
    } cases[] = {
        {Chinese + u'a', 5},
        {"   ", 0},
        {"", 0},
        {"ab", 2},
        {"  ab", 2},
        {"  ab  ", 2}, // the width of the first length-of-trimmed characters of the text itself
        {QString(QChar(0xD800)) + u'a', 2},
        {QString::fromLatin1("a\0b", 3), 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(util.strLen(c.text), c.width) << c.text.toStdString();
    EXPECT_EQ(util.strLen(QString(100000, QChar(0x4E2D))), 200000);
}

TEST(StringUtil, CutStrNeverSplitsADoubleWidthCharacter) {
    const struct {
        QString text;
        int count;
        QString result;
    } cases[] = {
        {Chinese, 3, QStringLiteral("中")},
        {Chinese, 4, Chinese},
        {Chinese, 1, ""},
        {"abc", 2, "ab"},
        {"abc", 0, ""},
        {"abc", -1, ""},
        {"  ab", 1, "  a"},
        {"a   b", 1, "a   "},
        {"   ", -1, ""},
        {"   ", 0, "   "},
        {"", 5, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(util.cutStr(c.text, c.count), c.result) << c.text.toStdString() << " " << c.count;

    // Agrees with measuring each start anew.
    const QString mixed = QStringLiteral("  a中 b  文c ");
    for (int count = -1; count < 14; ++count) {
        qsizetype expected = mixed.size();
        for (qsizetype i = 1; i <= mixed.size(); ++i) {
            if (util.strLen(mixed.left(i)) > count) {
                expected = i - 1;
                break;
            }
        }
        EXPECT_EQ(util.cutStr(mixed, count), mixed.left(expected)) << count;
    }
    const QString large(100000, QChar(0x4E2D));
    EXPECT_EQ(util.cutStr(large, 99999).size(), 49999);
}

TEST(StringUtil, DigitRuns) {
    QString text = QStringLiteral("ab12cd345");
    EXPECT_EQ(util.SelectNum(text), QStringLiteral("12"));
    EXPECT_EQ(text, QStringLiteral("cd345"));
    EXPECT_EQ(util.SelectNum(text), QStringLiteral("345"));
    EXPECT_EQ(text, QString());
    QString none = QStringLiteral("abc");
    EXPECT_EQ(util.SelectNum(none), QString());
    EXPECT_EQ(none, QString());
    QString fullWidth = QStringLiteral("１２3"); // only 0 to 9 are digits
    EXPECT_EQ(util.SelectNum(fullWidth), QStringLiteral("3"));

    QString all = QStringLiteral("ab12cd345");
    EXPECT_EQ(util.GetNumArray(all), QStringList({"12", "345"}));
    EXPECT_EQ(all, QString());
    QString noDigits = QStringLiteral("x");
    EXPECT_TRUE(util.GetNumArray(noDigits).isEmpty());
    QString many = QStringLiteral("1a").repeated(50000);
    EXPECT_EQ(util.GetNumArray(many).size(), 50000);
}

TEST(StringUtil, ChrMoreRepeatsACodePageCharacter) {
    EXPECT_EQ(util.ChrMore(65, 3), QStringLiteral("AAA"));
    EXPECT_EQ(util.ChrMore(65, 0), QString());
    EXPECT_EQ(util.ChrMore(65, -2), QString());
    EXPECT_EQ(util.ChrMore(0xD6D0, 2), QStringLiteral("中中"));
    EXPECT_EQ(util.ChrMore(qint16(0xD6D0), 1), QStringLiteral("中")); // the same code, negative
    EXPECT_EQ(util.ChrMore(70000, 1), QString());
    EXPECT_EQ(util.ChrMore(0, 1), QString(QChar(0)));
}

TEST(StringUtil, Lists) {
    const QStringList a{"x", "y"};
    const QStringList b{"z"};
    EXPECT_EQ(util.ArrayUnion(a, b), QStringList({"x", "y", "z"}));
    EXPECT_EQ(util.ArrayUnion({}, b), b);
    EXPECT_EQ(util.ArrayUnion(a, {}), a);
    EXPECT_TRUE(util.ArrayUnion({}, {}).isEmpty());

    EXPECT_EQ(util.ArrIndex(QVariant(QStringList{"a", "b", "b"}), QStringLiteral("b")), 1);
    EXPECT_EQ(util.ArrIndex(QVariant(QStringList{"a"}), QStringLiteral("A")), -1);
    EXPECT_EQ(util.ArrIndex(QVariant(QVariantList{1, QStringLiteral("2")}), QStringLiteral("2")), 1);
    EXPECT_EQ(util.ArrIndex(QVariant(QStringLiteral("a")), QStringLiteral("a")), -1); // no list
    EXPECT_EQ(util.ArrIndex(QVariant(), QStringLiteral("a")), -1);

    EXPECT_EQ(util.VariantToArray(QVariant(QVariantList{1, QStringLiteral("t"), QVariant(), 2.5})),
              QStringList({"1", "t", "", "2.5"}));
    EXPECT_EQ(util.VariantToArray(QVariant(QVariantList{QVariant(QVariantMap{{"k", 1}})})),
              QStringList({""}));
    EXPECT_TRUE(util.VariantToArray(QVariant(42)).isEmpty());
    EXPECT_EQ(util.VariantToArray(util.ArrayToVariant(a)), a);
}

TEST(StringUtil, MonthsDayCount) {
    const int days[] = {30, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 30};
    for (int month = 0; month <= 13; ++month)
        EXPECT_EQ(util.MonthsDayCount(month), days[month]) << month;
    EXPECT_EQ(util.MonthsDayCount(-1), 30);
}

// The text box is the windows' own (the toolkit's tests show the line it appends); support/ only
// hands the box and the text to the platform's user interface.
TEST(StringUtil, TextBoxAddItemHandsTheBoxToTheUserInterface) {
    testsupport::InterfaceRecorder ui;
    int somewhere = 0; // stands for a text box: the recorder only keeps the address
    QWidget* const box = reinterpret_cast<QWidget*>(&somewhere);
    util.TextBoxAddItem(box, QStringLiteral("first"));
    util.TextBoxAddItem(nullptr, QStringLiteral("second"));
    ASSERT_EQ(ui.appended().size(), 2);
    EXPECT_EQ(ui.appended()[0].box, box);
    EXPECT_EQ(ui.appended()[0].text, QStringLiteral("first"));
    EXPECT_EQ(ui.appended()[1].box, nullptr);
    EXPECT_EQ(ui.appended()[1].text, QStringLiteral("second"));
    EXPECT_TRUE(ui.notices().isEmpty());
}

TEST(StringUtil, IsEmail) {
    const struct {
        QString address;
        bool valid;
    } cases[] = {
        {"zhang.san@example.cn", true},
        {"ZHANG@EXAMPLE.COM", true},
        {"a_b-1@mail-2.org.cn", true},
        {"a@b@c.cn", false},
        {"example.cn", false},
        {"@example.cn", false},
        {"a@examplecn", false},
        {"a@example.c", false},
        {"a@example.info", false},
        {".a@example.cn", false},
        {"a.@example.cn", false},
        {"a@.example.cn", false},
        {"a@example.cn.", false},
        {"a..b@example.cn", false},
        {"a@example..cn", false},
        {"a+b@example.cn", false},
        {"a b@example.cn", false},
        {"é@example.cn", false},
        {"a@", false},
        {"", false},
        {"张@example.cn", false},
        {QString::fromUtf8("\xE2\x84\xAA@example.cn"), false}, // the Kelvin sign lower-cases to k
    };
    for (const auto& c : cases)
        EXPECT_EQ(util.IsEmail(c.address), c.valid) << c.address.toStdString();
}

TEST(StringUtil, IdentityCardIdsFollowTheCheckCharacter) {
    const QString valid[] = {QStringLiteral("11010519491231002X"), QStringLiteral("440524188001010014")};
    for (const QString& id : valid) {
        EXPECT_TRUE(util.isIdentityCardId(id)) << id.toStdString();
        for (qsizetype i = 0; i < 18; ++i) {
            for (const QChar replacement : QStringLiteral("0123456789X")) {
                if (replacement == id[i] || (i < 17 && replacement == u'X'))
                    continue;
                QString changed = id;
                changed[i] = replacement;
                EXPECT_FALSE(util.isIdentityCardId(changed)) << changed.toStdString();
            }
        }
    }
    EXPECT_FALSE(util.isIdentityCardId(QStringLiteral("11010519491231002x")));
    EXPECT_TRUE(util.isIdentityCardId(QStringLiteral("110105491231002")));
    const QString rejected[] = {
        "11010549123100",     "1101054912310021", "11010519491231002",   "1101054912310a2",
        "1101051949123100aX", "１10105491231002", "1101051949123100２X", ""};
    for (const QString& id : rejected)
        EXPECT_FALSE(util.isIdentityCardId(id)) << id.toStdString();
}

} // namespace
