#pragma once

#include "office/DecisionSigner.h"
#include "registration/PublicKey.h"

#include <QString>
#include <optional>

namespace office {

// Whether the department's signature stands behind a candidate's pass: his stored 签名 verifies over
// his row as it is now with the public key of Model/Office.pub. The review columns can be written by
// any client, so once the key is installed the office takes a pass only when it does. Without
// Model/Office.pub nothing is checked and the review columns are taken as they stand.
// The file is read once, by read(): keygen may replace it while the reviewer's window stays open for
// hours, so each list, print or decision reads it anew.
class PassCheck {
public:
    static PassCheck read();

    // Model/Office.pub exists: passes are checked.
    bool checks() const { return keyInstalled_; }
    // The row's stored signature verifies over its payload with the installed key; always true when
    // nothing is checked, never when the file holds no key.
    bool vouchesFor(const DecisionSigner::Row& row) const;
    // The ticket code (the QR code's text) of the row with its stored signature; empty when the row
    // holds no signature, or when passes are checked and it does not vouch for the row.
    QString ticketCode(const DecisionSigner::Row& row) const;

private:
    PassCheck(bool keyInstalled, std::optional<registration::PublicKey> key)
        : keyInstalled_(keyInstalled), key_(std::move(key)) {}

    bool keyInstalled_;                          // Model/Office.pub exists
    std::optional<registration::PublicKey> key_; // its key; nullopt when it cannot be read
};

} // namespace office
