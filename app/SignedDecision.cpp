#include "app/SignedDecision.h"

#include "app/FieldText.h"
#include "db/DbOper.h"
#include "db/SqlLiteral.h"
#include "support/DecisionSignature.h"
#include "support/PublicKey.h"

#include <QFileInfo>

SignedDecision SignedDecision::check(DbOper& db, const QString& SelectID, const QString& ExamDate) {
    ado::RecordsetPtr rs;
    if (!db.Query(TicketPayload::rowQuery() + sql::textLiteral(SelectID), rs, false))
        rs.reset();
    return ofRow(rs, ExamDate);
}

SignedDecision SignedDecision::ofRow(const ado::RecordsetPtr& rs, const QString& ExamDate) {
    SignedDecision decision;
    const bool keyInstalled = QFileInfo::exists(PublicKey::path());
    if (keyInstalled)
        decision.state = State::Invalid; // until the signature verifies
    if (!rs)
        return decision;
    try {
        if (rs->Eof())
            return decision;
        const TicketPayload payload = TicketPayload::fromRow(
            ExamDate, [&](const QString& column) { return FieldText(rs, column); },
            rs->Fields(QStringLiteral("照片")).Value().toByteArray());
        const std::optional<QByteArray> signature =
            DecisionSignature::fromStored(FieldText(rs, QStringLiteral("签名")));
        if (!signature)
            return decision;
        decision.code = TicketCode{payload.canonical(), *signature};
        if (!keyInstalled)
            return decision;
        const std::optional<PublicKey> key = PublicKey::read(PublicKey::path());
        if (key && key->verifies(decision.code.payload, decision.code.signature))
            decision.state = State::Verified;
    } catch (...) {
        // A row that cannot be read is not a verified one.
    }
    return decision;
}
