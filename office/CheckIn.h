#pragma once

#include "office/Arrivals.h"
#include "office/TicketCheck.h"
#include "registration/PublicKey.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace office {

class Database;

// The exam door: a scanned ticket code, or an identity number typed at the door, checked as the
// ticket check checks a code (TicketCheck; a typed number stands for the ticket his row signs), and a
// candidate it admits recorded as arrived (Arrivals). Needs the department's public key and the
// office's database.
class CheckIn {
public:
    CheckIn(registration::PublicKey key, Database& database) : key_(std::move(key)), database_(database) {}
    // The door with the key of Model/Office.pub as it is now; fails when it cannot be read.
    static Result<CheckIn> withInstalledKey(Database& database);

    struct Answer {
        // The check of the ticket; of the candidate's own ticket for a typed identity number.
        TicketCheck::Outcome ticket;
        // Why a typed identity number stands for no ticket (no such candidate, no pass that the
        // department's signature stands behind); empty when it does, and for a scanned code.
        QString refusal;
        // The photo stored for the candidate the signed data name; empty when he has none (or no data
        // verified).
        QByteArray photo;
        // When he is admitted: his arrival, now or at an earlier scan.
        std::optional<Admission> admission;
        // Why his arrival could not be recorded; empty when it was (or he is not admitted).
        QString arrivalFailure;

        bool admitted() const { return refusal.isEmpty() && ticket.valid(); }
        // The words of a refusal, as the door shows them; empty when he is admitted.
        QString reason() const;
    };

    Answer check(const QString& scanned);

private:
    // The ticket code that the candidate's row carries, or why it carries none.
    struct OwnTicket {
        QString code;
        QString refusal;
    };
    OwnTicket ticketOf(const QString& id);

    registration::PublicKey key_;
    Database& database_;
};

} // namespace office
