#include "office/CheckIn.h"

#include "office/Candidates.h"
#include "office/Database.h"
#include "office/DecisionSigner.h"
#include "office/Guarded.h"
#include "registration/DecisionSignature.h"
#include "registration/TicketCode.h"

#include <QDir>

namespace office {

Result<CheckIn> CheckIn::withInstalledKey(Database& database) {
    std::optional<registration::PublicKey> key =
        registration::PublicKey::read(registration::PublicKey::path());
    if (!key)
        return Failure{QStringLiteral("无法读取公钥 %1，不能核验准考证。")
                           .arg(QDir::toNativeSeparators(registration::PublicKey::path()))};
    return CheckIn(std::move(*key), database);
}

QString CheckIn::Answer::reason() const {
    if (!refusal.isEmpty())
        return refusal;
    return TicketCheck::reason(ticket.verdict);
}

CheckIn::OwnTicket CheckIn::ticketOf(const QString& typed) {
    const Result<OwnTicket> own = guarded([&]() -> Result<OwnTicket> {
        ado::Connection& connection = database_.connection();
        const QString examDate = DecisionSigner::examDate(connection);
        // An 18-digit number ends in a check character that may be typed as a lower-case x.
        std::optional<CandidateNow> row = Candidates::now(connection, typed, examDate);
        if (!row && typed.toUpper() != typed)
            row = Candidates::now(connection, typed.toUpper(), examDate);
        if (!row)
            return OwnTicket{QString(), QStringLiteral("不是准考证二维码，也没有这个身份证号码的考生")};
        if (!hasPassed(row->state))
            return OwnTicket{QString(), QStringLiteral("没有准考证：") + stateName(row->state)};
        const std::optional<QByteArray> signature =
            registration::DecisionSignature::fromStored(row->signing->storedSignature);
        if (!signature)
            return OwnTicket{QString(),
                             QStringLiteral("没有准考证：") + stateName(CandidateState::Unverified)};
        return OwnTicket{registration::TicketCode{row->signing->payload.canonical(), *signature}.text(),
                         QString()};
    });
    return own ? *own : OwnTicket{QString(), own.message()};
}

CheckIn::Answer CheckIn::check(const QString& scanned) {
    Answer answer;
    QString code = scanned.trimmed();
    const bool typed = !registration::TicketCode::parse(code);
    if (typed) {
        const OwnTicket own = ticketOf(code);
        if (!own.refusal.isEmpty()) {
            answer.refusal = own.refusal;
            return answer;
        }
        code = own.code;
    }
    answer.ticket = TicketCheck(key_, &database_).check(code);
    // A typed number stands for the ticket his row signs now: a signature that does not verify over it
    // means the row changed after the decision, which the office shows as 未验证.
    if (typed && answer.ticket.verdict == TicketCheck::Verdict::BadSignature)
        answer.refusal = QStringLiteral("没有准考证：") + stateName(CandidateState::Unverified);
    if (!answer.ticket.payload)
        return answer;
    const QString id = answer.ticket.payload->id;
    if (answer.ticket.row != TicketCheck::RowMatch::NoRow)
        if (const Result<QByteArray> photo = Candidates(database_).photo(id))
            answer.photo = *photo;
    if (!answer.admitted())
        return answer;
    if (Result<Admission> admitted = Arrivals(database_).admit(id))
        answer.admission = *admitted;
    else
        answer.arrivalFailure = QStringLiteral("签到记录失败：") + admitted.message();
    return answer;
}

} // namespace office
