#include "support/PasswordHash.h"

#include <QByteArray>
#include <sodium.h>

namespace PasswordHash {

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

} // namespace PasswordHash
