#include "support/PasswordHash.h"

#include <QByteArray>
#include <sodium.h>

namespace support::PasswordHash {

namespace {

bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

QString make(const QString& password) {
    if (!sodiumReady())
        return QString();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return QString();
    return QString::fromLatin1(out);
}

bool isHash(const QString& stored) {
    return stored.startsWith(QLatin1String(crypto_pwhash_STRPREFIX));
}

Verdict check(const QString& typed, const QString& stored) {
    Verdict verdict;
    if (stored.isEmpty())
        return verdict;
    if (!isHash(stored)) {
        verdict.matches = typed == stored;
        verdict.needsUpgrade = verdict.matches;
        return verdict;
    }
    if (!sodiumReady())
        return verdict;
    const QByteArray hash = stored.toLatin1();
    const QByteArray utf8 = typed.toUtf8();
    verdict.matches = crypto_pwhash_str_verify(hash.constData(), utf8.constData(),
                                               static_cast<unsigned long long>(utf8.size())) == 0;
    return verdict;
}

static_assert(SaltBytes == crypto_pwhash_SALTBYTES && KeyBytes >= crypto_pwhash_BYTES_MIN);

quint64 opsLimit() {
    return crypto_pwhash_OPSLIMIT_INTERACTIVE;
}

quint64 memLimit() {
    return crypto_pwhash_MEMLIMIT_INTERACTIVE;
}

QByteArray deriveKey(const QString& password, const QByteArray& salt, quint64 passes, quint64 memoryBytes) {
    if (!sodiumReady() || salt.size() != SaltBytes || passes < crypto_pwhash_OPSLIMIT_MIN ||
        passes > crypto_pwhash_OPSLIMIT_MAX || memoryBytes < crypto_pwhash_MEMLIMIT_MIN ||
        memoryBytes > crypto_pwhash_MEMLIMIT_MAX)
        return QByteArray();
    const QByteArray utf8 = password.toUtf8();
    QByteArray key(KeyBytes, Qt::Uninitialized);
    if (crypto_pwhash(reinterpret_cast<unsigned char*>(key.data()),
                      static_cast<unsigned long long>(key.size()), utf8.constData(),
                      static_cast<unsigned long long>(utf8.size()),
                      reinterpret_cast<const unsigned char*>(salt.constData()), passes,
                      static_cast<size_t>(memoryBytes), crypto_pwhash_ALG_ARGON2ID13) != 0)
        return QByteArray();
    return key;
}

QByteArray randomSalt() {
    if (!sodiumReady())
        return QByteArray();
    QByteArray salt(SaltBytes, Qt::Uninitialized);
    randombytes_buf(salt.data(), size_t(salt.size()));
    return salt;
}

} // namespace support::PasswordHash
