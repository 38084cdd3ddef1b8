#include "support/AnsiCodePage.h"
#include "tests/common/QStringPrinter.h"
#include "tests/common/TempHome.h"

#include <gtest/gtest.h>

namespace {

TEST(AnsiCodePage, GbkCodesAreSignedSixteenBitNumbers) {
    const support::AnsiCodePage gbk(QStringLiteral("GBK"));
    const struct {
        QChar ch;
        qint16 code;
        int width;
    } cases[] = {
        {u'a', 97, 1},
        {u' ', 32, 1},
        {QChar(0), 0, 1},
        {QChar(0x7F), 127, 1},
        {QChar(0x4E2D), qint16(0xD6D0), 2}, // 中
        {QChar(0x00E9), qint16(0xA8A6), 2}, // é is double-byte in GBK
        {QChar(0x00DF), '?', 1},            // ß has no GBK code
        {QChar(0xD800), '?', 1},            // a lone surrogate
    };
    for (const auto& c : cases) {
        EXPECT_EQ(gbk.charCode(c.ch), c.code) << int(c.ch.unicode());
        EXPECT_EQ(gbk.displayWidth(c.ch), c.width) << int(c.ch.unicode());
    }
}

TEST(AnsiCodePage, TextAndBytesRoundTrip) {
    const support::AnsiCodePage gbk(QStringLiteral("GBK"));
    const QString text = QStringLiteral("青岚 exam\r\n") + QChar(0);
    EXPECT_EQ(gbk.toBytes(text), QByteArray("\xC7\xE0\xE1\xB0 exam\r\n\0", 12));
    EXPECT_EQ(gbk.toText(gbk.toBytes(text)), text);
    // An incomplete character at the end is not swallowed.
    EXPECT_EQ(gbk.toText(QByteArray("ab\xD6")).size(), 3);
    EXPECT_TRUE(gbk.toText(QByteArray("ab\xD6")).startsWith(QStringLiteral("ab")));
    EXPECT_EQ(gbk.toBytes(QStringLiteral("ß")), QByteArray("?"));
}

TEST(AnsiCodePage, AsciiReadsAsItselfInEveryCodePage) {
    const QByteArray ascii("Config\r\n\0~\x7F", 11);
    for (const char* name : {"GBK", "gbk", " Big5 ", "windows-1252", "no-such-code-page"}) {
        const support::AnsiCodePage page{QString::fromLatin1(name)};
        EXPECT_EQ(page.toText(ascii), QString::fromLatin1(ascii)) << name;
        EXPECT_EQ(page.charCode(u'~'), qint16('~')) << name;
    }
    // Beyond ASCII the converter of the code page still decides.
    EXPECT_EQ(support::AnsiCodePage(QStringLiteral("gbk")).toText(QByteArray("a\xD6\xD0")),
              QStringLiteral("a中"));
    EXPECT_EQ(support::AnsiCodePage(QStringLiteral("windows-1252")).toText(QByteArray("\xE9")),
              QStringLiteral("é"));
}

TEST(AnsiCodePage, CharacterFromCode) {
    const support::AnsiCodePage gbk(QStringLiteral("GBK"));
    EXPECT_EQ(gbk.charFromCode(65), QChar(u'A'));
    EXPECT_EQ(gbk.charFromCode(0xD6D0), QChar(0x4E2D));
    EXPECT_EQ(gbk.charFromCode(-10544), QChar(0x4E2D));
    EXPECT_EQ(gbk.charFromCode(0xD6), std::nullopt); // a lead byte alone
    EXPECT_EQ(gbk.charFromCode(65536), std::nullopt);
    EXPECT_EQ(gbk.charFromCode(-32769), std::nullopt);
}

TEST(AnsiCodePage, FollowsTheSettingAndFallsBackToGbk) {
    testsupport::TempHome home;
    qputenv("QINGLAN_CODEPAGE", "Big5");
    EXPECT_EQ(support::AnsiCodePage::current().toBytes(QStringLiteral("中")), QByteArray("\xA4\xA4"));
    qputenv("QINGLAN_CODEPAGE", "no-such-code-page");
    EXPECT_EQ(support::AnsiCodePage::current().toBytes(QStringLiteral("中")), QByteArray("\xD6\xD0"));
    qunsetenv("QINGLAN_CODEPAGE");
    EXPECT_EQ(support::AnsiCodePage::current().name(), QStringLiteral("GBK"));
    EXPECT_EQ(support::AnsiCodePage::current().charCode(QChar(0x4E2D)), qint16(0xD6D0));
}

} // namespace
