#include "registration/PublicKey.h"

#include "platform/ProgramFolder.h"
#include "registration/StrictBase64.h"

#include <QFile>
#include <sodium.h>

namespace registration {

QString PublicKey::path() {
    return platform::programPath(QStringLiteral("Model/Office.pub"));
}

std::optional<PublicKey> PublicKey::read(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray content = in.read(4096);
    return fromText(QString::fromLatin1(content).trimmed());
}

std::optional<PublicKey> PublicKey::fromText(const QString& text) {
    const std::optional<QByteArray> bytes = StrictBase64::decode(text);
    return bytes ? fromBytes(*bytes) : std::nullopt;
}

std::optional<PublicKey> PublicKey::fromBytes(const QByteArray& bytes) {
    static_assert(Size == crypto_sign_PUBLICKEYBYTES);
    if (bytes.size() != Size)
        return std::nullopt;
    return PublicKey(bytes);
}

QString PublicKey::text() const {
    return StrictBase64::encode(bytes_);
}

bool PublicKey::verifies(const QByteArray& message, const QByteArray& signature) const {
    if (signature.size() != crypto_sign_BYTES || sodium_init() < 0)
        return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                       reinterpret_cast<const unsigned char*>(message.constData()),
                                       static_cast<unsigned long long>(message.size()),
                                       reinterpret_cast<const unsigned char*>(bytes_.constData())) == 0;
}

} // namespace registration
