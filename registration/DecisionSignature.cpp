#include "registration/DecisionSignature.h"

#include "registration/StrictBase64.h"
#include "registration/TicketPayload.h"

#include <sodium.h>

namespace registration::DecisionSignature {

namespace {
QString prefix() {
    return QString::number(TicketPayload::Version) + u':';
}
} // namespace

QString stored(const QByteArray& signature) {
    return prefix() + StrictBase64::encode(signature);
}

std::optional<QByteArray> fromStored(const QString& text) {
    if (!text.startsWith(prefix()))
        return std::nullopt;
    const std::optional<QByteArray> signature = StrictBase64::decode(text.mid(prefix().size()));
    if (!signature || signature->size() != crypto_sign_BYTES)
        return std::nullopt;
    return signature;
}

} // namespace registration::DecisionSignature
