#pragma once

#include "registration/PublicKey.h"
#include "registration/TicketPayload.h"

#include <QString>
#include <optional>

namespace office {

class Database;

// The check at the exam centre's door: one scanned ticket code against the department's public key,
// the exam's date, and, when a database is at hand, the candidate's row as it is now.
class TicketCheck {
public:
    // With `database` null the check needs nothing but the key. `examDate` is the date the door admits
    // candidates for; when it is empty the door takes 参数 考试日期 of the database at each scan, and
    // without a database it does not check the date.
    TicketCheck(registration::PublicKey key, Database* database, QString examDate = QString())
        : key_(std::move(key)), database_(database), examDate_(std::move(examDate)) {}

    // The answer, in the order the check goes: the first that holds is given.
    enum class Verdict {
        NotACode,     // 不是准考证二维码
        BadSignature, // 签名不符: forged or altered
        Unseated,     // 未安排座位: a pass signed before seating, which is no ticket
        OtherDate,    // 考试日期不符: signed for another exam date
        Revoked,      // 已撤销: the database no longer holds this pass (failed later, changed, or gone)
        Valid,        // 有效
    };

    enum class RowMatch {
        NotChecked, // no database
        Matches,    // the row is passed, signs to the same payload and holds this signature
        Differs,    // the row is no longer passed, has changed since it was signed, or holds another
                    // signature
        NoRow,      // no candidate with this identity number
        Unreadable, // the database could not be read
    };

    struct Outcome {
        Verdict verdict = Verdict::NotACode;
        // The signed data, whenever the signature verifies (also for a ticket refused for its data).
        std::optional<registration::TicketPayload> payload;
        RowMatch row = RowMatch::NotChecked;

        bool valid() const { return verdict == Verdict::Valid; }
    };

    Outcome check(const QString& scanned) const;

    // The words of a verdict that is not Valid, as the door shows them (不是准考证二维码, 签名不符, …).
    static QString reason(Verdict verdict);
    // What the door adds about the database after the signed values ("数据库：一致", …); empty when
    // there is nothing to add (not checked, or a row that differs, which the verdict says).
    static QString rowText(RowMatch match);

private:
    registration::PublicKey key_;
    Database* database_;
    QString examDate_;
};

} // namespace office
