#pragma once

#include <QByteArray>
#include <QString>

namespace office {

// A PostgreSQL login's password as the server stores it for SCRAM-SHA-256 authentication:
// "SCRAM-SHA-256$<iterations>:<salt>$<StoredKey>:<ServerKey>" (RFC 5802, RFC 7677). Made here and
// handed to CREATE ROLE in place of the password, so that the password itself never reaches the
// server, where a failed statement is written to its log.
class ScramVerifier {
public:
    static constexpr int iterations = 4096; // the server's own default

    // Whether `password` is one that the verifier can be made for on this side: printable ASCII, which
    // the server's normalisation of passwords (SASLprep) leaves as it is.
    static bool accepts(const QString& password);

    // The verifier for `password` (accepts() true) with a fresh random salt; empty when libsodium
    // cannot start.
    static QString of(const QString& password);
    // The same with the given salt, for a known answer.
    static QString of(const QString& password, const QByteArray& salt);
};

} // namespace office
