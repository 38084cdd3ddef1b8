#pragma once

#include "office/Result.h"
#include "registration/PublicKey.h"

#include <QByteArray>
#include <QString>

namespace office {

// The personnel department's Ed25519 secret key, which signs its decisions. Its file holds one line,
// the 64 secret-key bytes in base64; the department keeps it outside every program folder, readable
// by its owner only. The matching public key is Model/Office.pub.
class SigningKey {
public:
    ~SigningKey();
    SigningKey(const SigningKey& other) = default;
    SigningKey& operator=(const SigningKey&) = delete;

    // Makes a new key pair: the secret key into `secretFile`, a new file with permissions 0600 (an
    // existing file is refused and left as it is), the public key into `publicFile` (replaced whole).
    // Nothing is left behind when a step fails.
    static Result<registration::PublicKey> generate(const QString& secretFile, const QString& publicFile);

    // The key of a secret-key file, refused unless it is whole: its public half derives from its seed,
    // a test message it signs verifies, and it is the pair of Model/Office.pub when that can be read.
    static Result<SigningKey> read(const QString& file);
    // The file named by the setting QINGLAN_OFFICE_KEY (OfficeKey in Settings.ini); empty when unset.
    static QString settingFile();

    QByteArray sign(const QByteArray& message) const;
    registration::PublicKey publicKey() const;

private:
    explicit SigningKey(QByteArray secret) : secret_(std::move(secret)) {}
    // "签名密钥已损坏：FILE…" unless the key is whole (see read()).
    Result<void> checkWhole(const QString& file) const;
    QByteArray secret_;
};

} // namespace office
