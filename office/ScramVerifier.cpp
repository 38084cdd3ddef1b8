#include "office/ScramVerifier.h"

#include <sodium.h>

namespace office {

namespace {

QByteArray hmac(const QByteArray& key, const QByteArray& message) {
    crypto_auth_hmacsha256_state state;
    QByteArray out(crypto_auth_hmacsha256_BYTES, '\0');
    crypto_auth_hmacsha256_init(&state, reinterpret_cast<const unsigned char*>(key.constData()),
                                size_t(key.size()));
    crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(message.constData()),
                                  quint64(message.size()));
    crypto_auth_hmacsha256_final(&state, reinterpret_cast<unsigned char*>(out.data()));
    return out;
}

// PBKDF2-HMAC-SHA-256 of one block (32 bytes), which is what SCRAM-SHA-256 asks for. libsodium has no
// PBKDF2 of its own; its HMAC does the work.
QByteArray saltedPassword(const QByteArray& password, const QByteArray& salt, int rounds) {
    QByteArray u = hmac(password, salt + QByteArray::fromHex("00000001"));
    QByteArray result = u;
    for (int i = 1; i < rounds; ++i) {
        u = hmac(password, u);
        for (qsizetype b = 0; b < result.size(); ++b)
            result[b] = char(result[b] ^ u[b]);
    }
    return result;
}

QByteArray sha256(const QByteArray& data) {
    QByteArray out(crypto_hash_sha256_BYTES, '\0');
    crypto_hash_sha256(reinterpret_cast<unsigned char*>(out.data()),
                       reinterpret_cast<const unsigned char*>(data.constData()), quint64(data.size()));
    return out;
}

} // namespace

bool ScramVerifier::accepts(const QString& password) {
    for (const QChar c : password)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    return !password.isEmpty();
}

QString ScramVerifier::of(const QString& password) {
    if (sodium_init() < 0)
        return QString();
    QByteArray salt(16, '\0');
    randombytes_buf(salt.data(), size_t(salt.size()));
    return of(password, salt);
}

QString ScramVerifier::of(const QString& password, const QByteArray& salt) {
    const QByteArray salted = saltedPassword(password.toUtf8(), salt, iterations);
    const QByteArray storedKey = sha256(hmac(salted, "Client Key"));
    const QByteArray serverKey = hmac(salted, "Server Key");
    return QStringLiteral("SCRAM-SHA-256$%1:%2$%3:%4")
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(storedKey.toBase64()),
             QString::fromLatin1(serverKey.toBase64()));
}

} // namespace office
