#pragma once

#include "support/PublicKey.h"
#include "support/TicketPayload.h"

#include <QString>
#include <optional>

namespace office {

class Database;

// The check at the exam centre's door: one scanned ticket code against the department's public key,
// and, when a database is at hand, against the candidate's row as it is now.
class TicketCheck {
public:
    // With `database` null the check needs nothing but the key.
    TicketCheck(PublicKey key, Database* database) : key_(std::move(key)), database_(database) {}

    enum class RowMatch {
        NotChecked, // no database
        Matches,    // the row signs to the same payload and holds this signature
        Differs,    // the row has changed since it was signed, or holds another signature
        NoRow,      // no candidate with this identity number
        Unreadable, // the database could not be read
    };

    struct Outcome {
        bool valid = false;
        QString reason;                       // why it is invalid
        std::optional<TicketPayload> payload; // the signed data of a valid code
        RowMatch row = RowMatch::NotChecked;
    };

    Outcome check(const QString& scanned) const;

private:
    RowMatch matchRow(const TicketPayload& payload, const QByteArray& signature) const;

    PublicKey key_;
    Database* database_;
};

} // namespace office
