#include "app/SignedDecision.h"

#include "app/FieldText.h"
#include "db/DbOper.h"
#include "db/SqlLiteral.h"
#include "registration/DecisionSignature.h"
#include "registration/PublicKey.h"

#include <QFileInfo>

namespace app {

SignedDecision SignedDecision::check(DbOper& db, const QString& SelectID, const QString& ExamDate) {
    ado::RecordsetPtr rs;
    if (!db.Query(registration::TicketPayload::rowQuery() + sql::textLiteral(SelectID), rs, false))
        rs.reset();
    return ofRow(rs, ExamDate);
}

SignedDecision SignedDecision::ofRow(const ado::RecordsetPtr& rs, const QString& ExamDate) {
    SignedDecision decision;
    const bool keyInstalled = QFileInfo::exists(registration::PublicKey::path());
    if (keyInstalled)
        decision.state = State::Invalid; // until the signature verifies
    if (!rs)
        return decision;
    try {
        if (rs->Eof())
            return decision;
        const registration::TicketPayload payload = registration::TicketPayload::fromRow(
            ExamDate, [&](const QString& column) { return FieldText(rs, column); },
            rs->Fields(QStringLiteral("照片")).Value().toByteArray());
        const std::optional<QByteArray> signature =
            registration::DecisionSignature::fromStored(FieldText(rs, QStringLiteral("签名")));
        if (!signature)
            return decision;
        decision.code = registration::TicketCode{payload.canonical(), *signature};
        if (!keyInstalled)
            return decision;
        const std::optional<registration::PublicKey> key =
            registration::PublicKey::read(registration::PublicKey::path());
        if (key && key->verifies(decision.code.payload, decision.code.signature))
            decision.state = State::Verified;
    } catch (...) {
        // A row that cannot be read is not a verified one.
    }
    return decision;
}

} // namespace app
