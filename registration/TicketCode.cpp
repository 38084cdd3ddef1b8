#include "registration/TicketCode.h"

#include "registration/PublicKey.h"
#include "registration/StrictBase64.h"

#include <QStringList>

namespace registration {

namespace {

constexpr auto Options = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

QString prefix() {
    return QStringLiteral("QL%1").arg(TicketPayload::Version);
}

} // namespace

QString TicketCode::text() const {
    return prefix() + u'.' + StrictBase64::encode(payload, Options) + u'.' +
           StrictBase64::encode(signature, Options);
}

std::optional<TicketCode> TicketCode::parse(const QString& text) {
    const QStringList parts = text.trimmed().split(u'.');
    if (parts.size() != 3 || parts[0] != prefix())
        return std::nullopt;
    const std::optional<QByteArray> payload = StrictBase64::decode(parts[1], Options);
    const std::optional<QByteArray> signature = StrictBase64::decode(parts[2], Options);
    if (!payload || !signature || payload->isEmpty())
        return std::nullopt;
    return TicketCode{*payload, *signature};
}

std::optional<TicketPayload> TicketCode::verified(const PublicKey& key) const {
    if (!key.verifies(payload, signature))
        return std::nullopt;
    return TicketPayload::parse(payload);
}

} // namespace registration
