#include "support/Md5.h"
#include "tests/common/QStringPrinter.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QString digest(const QString& text) {
    return support::Md5().MD5(text);
}

TEST(Md5, Rfc1321TestSuite) {
    const struct {
        const char* text;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(digest(QString::fromLatin1(c.text)), QLatin1String(c.digest)) << c.text;
}

TEST(Md5, LengthsAroundTheBlockBoundary) {
    // Digests of n times 'a', as any standard MD5 gives them.
    const struct {
        int n;
        const char* digest;
    } cases[] = {
        {55, "ef1772b6dff9a122358552954ad0df65"},   {56, "3b0c8ac703f828b04c6c197006d17218"},
        {63, "b06521f39153d618550606be297466d5"},   {64, "014842d480b571495a4a0363793f7367"},
        {65, "c743a45e0d2e6a95cb859adae0248435"},   {128, "e510683b3f5ffe4093d021808bc6ff70"},
        {1000, "cabe45dcc9ae5b66ba86600cca6b8ba8"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(digest(QString(c.n, u'a')), QLatin1String(c.digest)) << c.n;
}

TEST(Md5, DigestsTheLowByteOfEachCodeUnit) {
    // U+00E9 is the byte E9 itself, not its UTF-8 form; U+4E2D contributes 0x2D ('-').
    EXPECT_EQ(digest(QStringLiteral("\u4E2Da")), digest(QStringLiteral("-a")));
    EXPECT_EQ(digest(QString(QChar(0xE9))), digest(QString(QChar(0x01E9))));
    EXPECT_EQ(digest(QString(QChar(0xE9))), QLatin1String("3406877694691ddd1dfb0aca54681407"));
    // A lone surrogate and NUL characters are bytes like any other: D800 gives 00.
    EXPECT_EQ(digest(QString(QChar(0xD800))), digest(QString(QChar(0))));
    EXPECT_EQ(digest(QString(QChar(0))), QLatin1String("93b885adfe0da089cdf634904fd59f71"));
}

TEST(Md5, LongTextsGiveThirtyTwoLowerCaseDigits) {
    const QString longText(100000, QChar(0x4E61)); // low byte 0x61 = 'a'
    const QString result = digest(longText);
    EXPECT_EQ(result, digest(QString(100000, u'a')));
    EXPECT_EQ(result, QLatin1String("1af6d6f2f682f76f80e606aeaaee1680"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(result).hasMatch());
}

} // namespace
