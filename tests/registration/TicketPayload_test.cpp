// The signed payload's canonical form, its strict readers, and Ed25519 verification with libsodium.
#include "registration/DecisionSignature.h"
#include "registration/PublicKey.h"
#include "registration/StrictBase64.h"
#include "registration/TicketCode.h"
#include "registration/TicketPayload.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <sodium.h>

namespace {

registration::TicketPayload sample() {
    return registration::TicketPayload{QStringLiteral("2027年3月20日"),
                                       QStringLiteral("150102199003071234"),
                                       QStringLiteral("李\"青\\岚\n"),
                                       QStringLiteral("女"),
                                       QStringLiteral("蒙古族"),
                                       QStringLiteral("汉语"),
                                       QStringLiteral("综合管理"),
                                       QStringLiteral("1"),
                                       QStringLiteral("3"),
                                       registration::TicketPayload::digestOf("photo bytes")};
}

struct KeyPair {
    QByteArray publicKey = QByteArray(crypto_sign_PUBLICKEYBYTES, 0);
    QByteArray secretKey = QByteArray(crypto_sign_SECRETKEYBYTES, 0);
    KeyPair() {
        crypto_sign_keypair(reinterpret_cast<unsigned char*>(publicKey.data()),
                            reinterpret_cast<unsigned char*>(secretKey.data()));
    }
    QByteArray sign(const QByteArray& message) const {
        QByteArray signature(crypto_sign_BYTES, 0);
        crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(message.constData()),
                             static_cast<unsigned long long>(message.size()),
                             reinterpret_cast<const unsigned char*>(secretKey.constData()));
        return signature;
    }
};

TEST(TicketPayload, CanonicalFormReadsBackAndAnyOtherSpellingIsRefused) {
    const registration::TicketPayload p = sample();
    const QByteArray bytes = p.canonical();
    EXPECT_EQ(registration::TicketPayload::parse(bytes), p);
    EXPECT_TRUE(bytes.startsWith("[1,\"2027年3月20日\""));
    EXPECT_EQ(registration::TicketPayload::digestOf("abc"),
              QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    EXPECT_EQ(registration::TicketPayload::digestOf(QByteArray()), QString());

    QByteArray spaced = bytes;
    spaced.replace(",", ", ");
    QByteArray otherVersion = bytes;
    otherVersion.replace(0, 2, "[2");
    for (const QByteArray& wrong : {spaced, otherVersion, QByteArray("[1,\"a\"]"), QByteArray("{}"),
                                    QByteArray(), bytes.left(bytes.size() - 1)})
        EXPECT_FALSE(registration::TicketPayload::parse(wrong)) << wrong.toStdString();
}

// A lone UTF-16 surrogate is no character: such a payload names the text's column, and the signer
// refuses it. A character outside the basic plane, a surrogate pair, is valid.
TEST(TicketPayload, TextThatIsNotValidUnicodeIsNamedByItsColumn) {
    EXPECT_EQ(sample().invalidText(), std::nullopt);
    registration::TicketPayload pair = sample();
    pair.name = QStringLiteral("𠮷青岚");
    EXPECT_EQ(pair.invalidText(), std::nullopt);

    const QString high = QString(QChar(0xD842)), low = QString(QChar(0xDFB7));
    const struct {
        QString registration::TicketPayload::*field;
        QString text;
        const char* column;
    } cases[] = {
        {&registration::TicketPayload::examDate, QStringLiteral("2027年") + high, "考试日期"},
        {&registration::TicketPayload::id, low + QStringLiteral("150102"), "身份证号码"},
        {&registration::TicketPayload::name, QStringLiteral("李") + low + high + QStringLiteral("岚"),
         "姓名"}, // reversed
        {&registration::TicketPayload::sex, high, "性别"},
        {&registration::TicketPayload::ethnicGroup, QStringLiteral("蒙古") + low, "民族"},
        {&registration::TicketPayload::paperLanguage, high + QStringLiteral("语"), "试卷语言"},
        {&registration::TicketPayload::post, QStringLiteral("综合") + high, "应聘岗位"},
        {&registration::TicketPayload::room, low, "考场号"},
        {&registration::TicketPayload::seat, QStringLiteral("3") + high, "座位号"},
    };
    for (const auto& c : cases) {
        registration::TicketPayload payload = sample();
        payload.*c.field = c.text;
        EXPECT_EQ(payload.invalidText(), QString::fromUtf8(c.column)) << c.column;
    }
}

TEST(StrictBase64, RefusesEveryTextThatDoesNotEncodeItsBytes) {
    const QByteArray bytes("\x01\x02\x03\x04", 4);
    EXPECT_EQ(registration::StrictBase64::decode(registration::StrictBase64::encode(bytes)), bytes);
    // "AQIDBA==" is the only spelling: unused low bits, missing padding, spaces and stray characters are not.
    for (const char* wrong : {"AQIDBB==", "AQIDBA", "AQIDBA= =", " AQIDBA==", "AQID*A==", "AQIDBA==\n"})
        EXPECT_FALSE(registration::StrictBase64::decode(QString::fromLatin1(wrong))) << wrong;
}

TEST(DecisionSignature, StoredFormReadsOnlyWholeSignaturesOfThisVersion) {
    const QByteArray signature(64, '\x5a');
    const QString stored = registration::DecisionSignature::stored(signature);
    EXPECT_TRUE(stored.startsWith(QStringLiteral("1:")));
    EXPECT_EQ(registration::DecisionSignature::fromStored(stored), signature);
    for (const QString& wrong : {QString(), QStringLiteral("1:"), stored.left(stored.size() - 4),
                                 QStringLiteral("2") + stored.mid(1), stored.mid(2)})
        EXPECT_FALSE(registration::DecisionSignature::fromStored(wrong)) << wrong.toStdString();
}

TEST(TicketCode, VerifiesWithItsKeyOnlyAndAnyChangedCharacterIsInvalid) {
    const KeyPair pair;
    const KeyPair other;
    const std::optional<registration::PublicKey> key = registration::PublicKey::fromBytes(pair.publicKey);
    ASSERT_TRUE(key);
    EXPECT_EQ(registration::PublicKey::fromText(key->text())->bytes(), pair.publicKey);

    const QByteArray payload = sample().canonical();
    const registration::TicketCode code{payload, pair.sign(payload)};
    const QString text = code.text();
    for (const QChar c : text)
        ASSERT_TRUE(c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u'.') << text.toStdString();

    const std::optional<registration::TicketCode> read =
        registration::TicketCode::parse(text + QStringLiteral("\r\n"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->verified(*key), sample());
    EXPECT_FALSE((registration::TicketCode{payload, other.sign(payload)}.verified(*key)));

    // One character changed anywhere: unreadable, or a signature that no longer verifies.
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString altered = text;
        altered[i] = text[i] == u'A' ? u'B' : u'A';
        const std::optional<registration::TicketCode> alteredCode = registration::TicketCode::parse(altered);
        EXPECT_FALSE(alteredCode && alteredCode->verified(*key)) << "position " << i;
    }
}

} // namespace
