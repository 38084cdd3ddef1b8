#include "office/TicketCheck.h"

#include "office/Database.h"
#include "office/DecisionSigner.h"
#include "office/Guarded.h"
#include "support/DecisionSignature.h"
#include "support/TicketCode.h"

namespace office {

TicketCheck::Outcome TicketCheck::check(const QString& scanned) const {
    Outcome outcome;
    const std::optional<TicketCode> code = TicketCode::parse(scanned);
    if (!code) {
        outcome.reason = QStringLiteral("不是准考证二维码");
        return outcome;
    }
    outcome.payload = code->verified(key_);
    if (!outcome.payload) {
        outcome.reason = QStringLiteral("签名不符");
        return outcome;
    }
    outcome.valid = true;
    outcome.row = matchRow(*outcome.payload, code->signature);
    return outcome;
}

TicketCheck::RowMatch TicketCheck::matchRow(const TicketPayload& payload, const QByteArray& signature) const {
    if (!database_)
        return RowMatch::NotChecked;
    const Result<RowMatch> match = guarded([&]() -> Result<RowMatch> {
        const std::optional<DecisionSigner::Row> row =
            DecisionSigner::rowNow(database_->connection(), payload.id);
        if (!row)
            return RowMatch::NoRow;
        const std::optional<QByteArray> stored = DecisionSignature::fromStored(row->storedSignature);
        return row->payload == payload && stored == signature ? RowMatch::Matches : RowMatch::Differs;
    });
    return match ? *match : RowMatch::Unreadable;
}

} // namespace office
