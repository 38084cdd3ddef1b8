#include "office/TicketCheck.h"

#include "office/Candidates.h"
#include "office/Database.h"
#include "office/DecisionSigner.h"
#include "office/Guarded.h"
#include "registration/DecisionSignature.h"
#include "registration/TicketCode.h"

namespace office {

TicketCheck::Outcome TicketCheck::check(const QString& scanned) const {
    Outcome outcome;
    const std::optional<registration::TicketCode> code = registration::TicketCode::parse(scanned);
    if (!code)
        return outcome;
    outcome.payload = code->verified(key_);
    if (!outcome.payload) {
        outcome.verdict = Verdict::BadSignature;
        return outcome;
    }
    const registration::TicketPayload& payload = *outcome.payload;
    if (payload.room.isEmpty() || payload.seat.isEmpty()) {
        outcome.verdict = Verdict::Unseated;
        return outcome;
    }

    // The database's word at this scan: the exam date, and whether the candidate's row still holds this
    // very pass (passed, the same data, this signature).
    QString examDate = examDate_;
    if (database_) {
        const Result<RowMatch> match = guarded([&]() -> Result<RowMatch> {
            ado::Connection& connection = database_->connection();
            const QString dateNow = DecisionSigner::examDate(connection);
            if (examDate.isEmpty())
                examDate = dateNow;
            const std::optional<CandidateNow> row = Candidates::now(connection, payload.id, dateNow);
            if (!row)
                return RowMatch::NoRow;
            const bool holds =
                hasPassed(row->state) && row->signing && row->signing->payload == payload &&
                registration::DecisionSignature::fromStored(row->signing->storedSignature) == code->signature;
            return holds ? RowMatch::Matches : RowMatch::Differs;
        });
        outcome.row = match ? *match : RowMatch::Unreadable;
    }
    if (!examDate.isEmpty() && payload.examDate != examDate)
        outcome.verdict = Verdict::OtherDate;
    else if (outcome.row == RowMatch::Differs || outcome.row == RowMatch::NoRow)
        outcome.verdict = Verdict::Revoked;
    else
        outcome.verdict = Verdict::Valid;
    return outcome;
}

QString TicketCheck::reason(Verdict verdict) {
    switch (verdict) {
    case Verdict::NotACode:
        return QStringLiteral("不是准考证二维码");
    case Verdict::BadSignature:
        return QStringLiteral("签名不符");
    case Verdict::Unseated:
        return QStringLiteral("未安排座位");
    case Verdict::OtherDate:
        return QStringLiteral("考试日期不符");
    case Verdict::Revoked:
        return QStringLiteral("已撤销");
    case Verdict::Valid:
        break;
    }
    return QString();
}

QString TicketCheck::rowText(RowMatch match) {
    switch (match) {
    case RowMatch::NotChecked:
    case RowMatch::Differs:
        return QString();
    case RowMatch::Matches:
        return QStringLiteral("数据库：一致");
    case RowMatch::NoRow:
        return QStringLiteral("数据库：没有这名考生");
    case RowMatch::Unreadable:
        return QStringLiteral("数据库：读取失败，未核对");
    }
    return QString();
}

} // namespace office
