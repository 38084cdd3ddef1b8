#pragma once

#include "office/Result.h"
#include "office/SigningKey.h"
#include "support/TicketPayload.h"

#include <QString>
#include <optional>

namespace ado {
class Connection;
}

namespace office {

// Signs the office's decisions: when a candidate passes and when he is seated, the TicketPayload of
// his row as it then is goes into 考生.签名 with the department's signature; a failed review withdraws
// it. Without a key decisions are stored unsigned, which is allowed only while the office's program
// folder has no Model/Office.pub (no key pair has been made).
class DecisionSigner {
public:
    DecisionSigner() = default;
    explicit DecisionSigner(SigningKey key) : key_(std::move(key)) {}

    // Before a decision: refuses to decide unsigned once Office.pub exists, and a key that is not the
    // one Office.pub belongs to.
    Result<void> ready() const;

    // Inside the decision's transaction: signs the candidate's row as it is now (nothing without a
    // key). Throws ado::Error.
    void sign(ado::Connection& connection, const QString& id) const;
    // Inside the decision's transaction: the row keeps no signature. Throws ado::Error.
    static void withdraw(ado::Connection& connection, const QString& id);
    // Whether the department stands behind the candidate's row as it is now: its stored signature
    // verifies with the key. Review columns set to passed by hand carry none, so seating asks this
    // before it signs a seat. Always true without a key (nothing is signed). Throws ado::Error.
    bool vouchesFor(ado::Connection& connection, const QString& id) const;

    // The payload of the candidate's row as it is now, and the stored 签名 text; nullopt when there is
    // no such candidate. Throws ado::Error.
    struct Row {
        TicketPayload payload;
        QString storedSignature;
    };
    static std::optional<Row> rowNow(ado::Connection& connection, const QString& id);

    // The ticket code (the QR code's text) of the candidate's row as it is now with its stored
    // signature; empty when the row holds no signature, or when Model/Office.pub exists and the
    // signature does not verify with it. Throws ado::Error.
    static QString ticketCode(ado::Connection& connection, const QString& id);

private:
    std::optional<SigningKey> key_;
};

} // namespace office
