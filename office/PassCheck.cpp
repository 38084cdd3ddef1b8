/*
 * Decides whether a row counts as passed by rebuilding the signed text from the row as it is now
 * and checking the stored signature against it. Printing a ticket code goes through the same
 * decision first.
 */
#include "office/PassCheck.h"

#include "registration/DecisionSignature.h"
#include "registration/TicketCode.h"

#include <QFileInfo>

namespace office {

namespace {

// The row's payload with its stored signature; nullopt without a well-formed signature.
std::optional<registration::TicketCode> storedCode(const DecisionSigner::Row& row) {
    const std::optional<QByteArray> signature =
        registration::DecisionSignature::fromStored(row.storedSignature);
    if (!signature)
        return std::nullopt;
    return registration::TicketCode{row.payload.canonical(), *signature};
}

} // namespace

PassCheck PassCheck::read() {
    const QString file = registration::PublicKey::path();
    const bool installed = QFileInfo::exists(file);
    // The two values keep a missing file, which accepts each row, apart from a file without a
    // readable key, which accepts none.
    return PassCheck(installed, installed ? registration::PublicKey::read(file) : std::nullopt);
}

bool PassCheck::vouchesFor(const DecisionSigner::Row& row) const {
    if (!keyInstalled_)
        return true;
    const std::optional<registration::TicketCode> code = storedCode(row);
    return key_ && code && code->verified(*key_);
}

QString PassCheck::ticketCode(const DecisionSigner::Row& row) const {
    const std::optional<registration::TicketCode> code = storedCode(row);
    // Without an installed key a well-formed signature is enough for a code; it is not verified.
    if (!code || !vouchesFor(row))
        return QString();
    return code->text();
}

} // namespace office
