#pragma once

#include "db/ado/Recordset.h"
#include "registration/TicketCode.h"

#include <QString>

class DbOper;

namespace app {

// Whether the back office's signature stands behind the candidate's row as it is now. The client
// believes a passed review only when it does, once the department's public key Model/Office.pub is
// installed; without the key every row is taken as it stands.
struct SignedDecision {
    enum class State {
        NoKey,    // Model/Office.pub is not installed: nothing is checked
        Verified, // the stored 签名 verifies over the row as it is now
        Invalid,  // the key is installed and the row carries no signature that verifies (or the key or
                  // the row cannot be read)
    };
    State state = State::NoKey;
    // The ticket's QR content: the row's payload with its stored signature; empty when the row holds
    // none. Without the key it is not checked here (the door checks it).
    registration::TicketCode code;

    bool refused() const { return state == State::Invalid; }
    bool hasCode() const { return !code.signature.isEmpty(); }

    // Reads the candidate's row through `db` (Prompt false) and checks it; ExamDate as read at start-up.
    static SignedDecision check(DbOper& db, const QString& SelectID, const QString& ExamDate);
    // Checks the current row of `rs`, a result that selects registration::TicketPayload::rowColumns() (none,
    // or past its last row: a row that cannot be read).
    static SignedDecision ofRow(const ado::RecordsetPtr& rs, const QString& ExamDate);
};

} // namespace app
