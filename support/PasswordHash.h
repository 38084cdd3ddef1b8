#pragma once

#include <QString>

// Login passwords are stored as Argon2id hashes (libsodium's crypto_pwhash_str with its interactive
// limits), never as typed. Accounts from before hashing, or reset by the back office, may still hold
// the password as plain text; such a value is compared exactly and should then be replaced by a hash.
namespace support::PasswordHash {

// The hash of `password` in libsodium's self-describing text form; empty when hashing failed (out of
// memory).
QString make(const QString& password);

// True when `stored` is a hash in that form (as opposed to a password stored as typed).
bool isHash(const QString& stored);

struct Verdict {
    bool matches = false;      // the typed password is the account's password
    bool needsUpgrade = false; // it matched a plain-text value, which should be replaced by make()
};

// Checks `typed` against the stored value: a hash is verified, a plain-text value compared exactly
// (case-sensitive). An empty stored value matches nothing.
Verdict check(const QString& typed, const QString& stored);

// The limits of make(): passes and memory (bytes) of Argon2id.
quint64 opsLimit();
quint64 memLimit();
constexpr int SaltBytes = 16;
constexpr int KeyBytes = 32;

// The Argon2id key of `password` for `salt` (SaltBytes) and the limits, as make() derives the hash it
// stores: a server that keeps only a digest of the key checks a login with it. Empty when the salt or
// the limits are not usable or derivation failed (out of memory).
QByteArray deriveKey(const QString& password, const QByteArray& salt, quint64 passes, quint64 memoryBytes);

// SaltBytes random bytes; empty when no randomness could be had.
QByteArray randomSalt();

} // namespace support::PasswordHash
