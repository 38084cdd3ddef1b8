#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The office's signature of a candidate's TicketPayload as it is stored in 考生.签名: the payload's
// version, a colon and the 64 signature bytes in base64 ("1:…").
namespace registration::DecisionSignature {

QString stored(const QByteArray& signature);
// The signature of a stored text; nullopt for an empty, truncated or otherwise malformed text, and
// for a version this program does not know.
std::optional<QByteArray> fromStored(const QString& text);

} // namespace registration::DecisionSignature
