#pragma once

#include "office/CandidateQuery.h"
#include "office/DecisionSigner.h"
#include "office/Result.h"
#include "office/ShownApplication.h"

#include <QList>
#include <QString>
#include <optional>

class QWidget;
namespace office {
class Database;
}

namespace reviewer {

namespace reviewer {

// What F8 or F9 on several selected rows did.
struct SeveralDecided {
    QString status;                         // for the status line; empty when nothing was decided
    std::optional<office::Failure> failure; // the office's failure: nothing was written
    bool decided = false;                   // some were decided: the list is to be read again
};

// F8 (`passed`) or F9 (with `reason`) on the `selected` rows: every candidate the list shows as 待审核
// is decided at once (office::Review::passAll, failAll) after one confirmation that names how many;
// the one shown (`current`) on what the application view shows of him (`shown`), the others on the
// state the list shows. The others, and those the office refuses, are named in one box and left.
SeveralDecided decideSeveral(office::Database& database, const office::DecisionSigner& signer,
                             const QList<office::CandidateLine>& selected, const QString& current,
                             const std::optional<office::ShownApplication>& shown, bool passed,
                             const QString& reason, QWidget* parent);

} // namespace reviewer

} // namespace reviewer
