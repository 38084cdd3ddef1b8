#pragma once

#include "registration/TicketPayload.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace registration {

class PublicKey;

// The text of the ticket's QR code: "QL1.", the canonical payload and its signature, each in URL-safe
// base64 without padding, joined by ".". Only ASCII letters, digits, "-", "_" and ".", so that a
// barcode scanner can type it like a keyboard.
struct TicketCode {
    QByteArray payload; // TicketPayload::canonical()
    QByteArray signature;

    QString text() const;
    // The code of a scanned text (surrounding spaces and line ends ignored); nullopt when it is not
    // exactly one.
    static std::optional<TicketCode> parse(const QString& text);

    // The payload, when the signature verifies with `key` and the payload is canonical.
    std::optional<TicketPayload> verified(const PublicKey& key) const;
};

} // namespace registration
