#include "support/TextCipher.h"
#include "tests/common/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

const QString Key = QStringLiteral("KESTA");

QString encrypt(const QString& text, const QString& key = Key) {
    const std::optional<QString> result = support::TextCipher().Encrypt(text, key);
    EXPECT_TRUE(result.has_value());
    return result.value_or(QStringLiteral("<failed>"));
}

QString decrypt(const QString& text, const QString& key = Key) {
    const std::optional<QString> result = support::TextCipher().UnEncrypt(text, key);
    EXPECT_TRUE(result.has_value());
    return result.value_or(QStringLiteral("<failed>"));
}

QString printableAscii() {
    QString all;
    for (char16_t c = 32; c <= 126; ++c)
        all.append(QChar(c));
    return all;
}

TEST(CipherRandom, IsAPureFunctionOfResetAndSeed) {
    support::CipherRandom a;
    support::CipherRandom b;
    a.reset(-1);
    a.reseed(42);
    b.reset(-1);
    b.next(); // whatever came before, reset and reseed start afresh
    b.reset(-1);
    b.reseed(42);
    for (int i = 0; i < 1000; ++i) {
        const float v = a.next();
        EXPECT_EQ(v, b.next());
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
    }
    support::CipherRandom c;
    c.reset(-1);
    c.reseed(43);
    support::CipherRandom d;
    d.reset(-2);
    d.reseed(42);
    a.reset(-1);
    a.reseed(42);
    const float first = a.next();
    EXPECT_NE(first, c.next());
    EXPECT_NE(first, d.next());
}

// Configuration files in the field depend on these exact texts: a change of the generator, its reset
// value or the key hash must fail here.
TEST(TextCipher, PinnedCipherTextsUnderTheDefaultKey) {
    const struct {
        QString plain, cipher;
    } cases[] = {
        {"sa", ",("},
        {"127.0.0.1", "IXt0IT)TM"},
        {"Pass word!~", "h(Qu9>h9!gg"},
        {"KaoShi_DB", "c(MU\"0Xj^"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(encrypt(c.plain), c.cipher) << c.plain.toStdString();
        EXPECT_EQ(decrypt(c.cipher), c.plain) << c.plain.toStdString();
    }
}

TEST(TextCipher, RoundTripsEveryPrintableCharacter) {
    const QString all = printableAscii().repeated(20);
    for (const QString& key : {Key, QStringLiteral("another key"), QString(), QStringLiteral("~")}) {
        const QString cipher = encrypt(all, key);
        ASSERT_EQ(cipher.size(), all.size());
        for (const QChar ch : cipher)
            ASSERT_TRUE(ch.unicode() >= 32 && ch.unicode() <= 126);
        EXPECT_NE(cipher, all);
        EXPECT_EQ(decrypt(cipher, key), all) << key.toStdString();
    }
    EXPECT_NE(encrypt(all, QStringLiteral("KESTB")), encrypt(all));
}

TEST(TextCipher, DropsCharactersOutsideTheAlphabetWithoutDrawing) {
    EXPECT_EQ(encrypt(QString()), QString());
    EXPECT_EQ(encrypt(QStringLiteral("\t\r\n中文\u007f\u00e9")), QString());
    // Dropped characters draw no value: the kept ones encipher as if the others were never there.
    const QString mixed =
        QStringLiteral("s\te\r\nrv中er\u00e9") + QChar(0) + QChar(0xD800) + QStringLiteral("1");
    EXPECT_EQ(encrypt(mixed), encrypt(QStringLiteral("server1")));
    EXPECT_EQ(decrypt(encrypt(mixed)), QStringLiteral("server1"));
    EXPECT_EQ(decrypt(QStringLiteral("\t") + encrypt(QStringLiteral("ab")) + QStringLiteral("中")),
              QStringLiteral("ab"));
}

TEST(TextCipher, KeysWithTheSameHashEncipherAlike) {
    // The empty key hashes to 0, as does any key whose two terms cancel: a single character c gives
    // c XOR c = 0, so "A" and "" share the hash.
    const QString text = QStringLiteral("server name");
    EXPECT_EQ(encrypt(text, QString()), encrypt(text, QStringLiteral("A")));
    EXPECT_EQ(encrypt(text, QString()), encrypt(text, QStringLiteral("~")));
    EXPECT_EQ(decrypt(encrypt(text, QString()), QString()), text);
    EXPECT_NE(encrypt(text, QString()), encrypt(text, QStringLiteral("AB")));
}

TEST(TextCipher, OverflowsFailInsteadOfCrashing) {
    const support::TextCipher cipher;
    const QString longest(32767, u'x');
    ASSERT_TRUE(cipher.Encrypt(longest, Key).has_value());
    EXPECT_EQ(cipher.UnEncrypt(*cipher.Encrypt(longest, Key), Key), longest);

    const QString tooLong(32768, u'x');
    EXPECT_FALSE(cipher.Encrypt(tooLong, Key).has_value());
    EXPECT_FALSE(cipher.UnEncrypt(tooLong, Key).has_value());
    EXPECT_FALSE(cipher.Encrypt(QString(100000, QChar(0)), Key).has_value());

    // A double-byte character (GBK D6D0, code -10,544) as the sixth character of the key meets the
    // exponent 19: the product leaves the signed 32-bit range. As the fifth (exponents 9 and 6) it fits.
    EXPECT_TRUE(cipher.Encrypt(QStringLiteral("x"), QStringLiteral("abcd中")).has_value());
    EXPECT_FALSE(cipher.Encrypt(QStringLiteral("x"), QStringLiteral("abcde中")).has_value());
}

} // namespace
