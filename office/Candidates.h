#pragma once

#include "office/CandidateState.h"
#include "office/DecisionSigner.h"
#include "office/Result.h"
#include "registration/ApplicationForm.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <optional>

namespace ado {
class Connection;
}

namespace office {

class Database;

// A candidate's row as one of the office's own changes reads it, inside its transaction.
struct CandidateNow {
    // From the review columns as they stand, never 未验证: the change checks the signature with its own
    // key (DecisionSigner::Batch::vouchesFor).
    CandidateState state = CandidateState::NotSubmitted;
    QString reason; // 理由
    QString room;   // 考场编号; empty when none
    QString seat;   // 座位号; empty when none
    // Read when an exam date is given: what the signer checks of the row, its payload with that date
    // and its stored 签名.
    std::optional<DecisionSigner::Row> signing;
};

// What one candidate submitted and what the office decided about him.
struct CandidateRecord {
    QString id;
    CandidateState state = CandidateState::NotSubmitted;
    QList<QPair<registration::ApplicationField, QString>> application; // the 65 columns in the form's order
    bool reviewed = false;
    bool passed = false;
    QString reason;
    bool printed = false;
    QString room;       // 考场编号
    QString roomNumber; // 考场号 of that room; empty when the room is unknown
    QString place;      // 地点 of that room
    QString seat;
    qint64 photoSize = 0; // bytes stored in 照片; 0 when there is no photo
    QString submitted;    // 提交时间, when he last submitted (yyyy-MM-dd HH:mm:ss); empty when unknown
};

// One candidate's record with the bytes stored in 照片 (empty when he has no photo).
struct CandidateWithPhoto {
    CandidateRecord record;
    QByteArray photo;
};

// One candidate as a decision on him reads his row: what a window shows of him and, read with the same
// statement, what the signer signs.
struct CandidateForDecision {
    // With an exam date, for a decision, without the photo's bytes (and photoSize 0): its digest stands
    // for it.
    CandidateWithPhoto shown;
    // Read when an exam date is given: the row's payload with that date and its stored 签名.
    std::optional<DecisionSigner::Row> signing;
    // The digest of the stored photo (TicketPayload::digestOf), read or worked out in either case.
    QString photoDigest;
};

// Reading the candidates: where each stands, one candidate's application and photo, every record (the
// list a page at a time is CandidateQuery's). A pass counts as one only while the department's
// signature stands behind it (VerifiedPasses for the records of all, PassCheck for one candidate); else
// the state is 未验证.
class Candidates {
public:
    explicit Candidates(Database& database) : database_(database) {}

    Result<CandidateRecord> find(const QString& id);
    // His record and his photo from one read of his row: what a window that shows him needs.
    Result<CandidateWithPhoto> findWithPhoto(const QString& id);
    // Every candidate's record in identity-number order, without the room's 考场号 and 地点 and
    // without photo sizes (one statement, for exports).
    Result<QList<CandidateRecord>> all();
    // The same records handed to `record` one by one as they are read, for lists of any length: only a
    // few hundred rows are held at a time. The number of candidates.
    Result<qint64> forEach(const std::function<void(const CandidateRecord& record)>& record);
    // The bytes stored in 照片: empty when the candidate has no photo.
    Result<QByteArray> photo(const QString& id);

    // For the office's own changes, inside their transaction: the candidate's row now, read with one
    // statement (with `examDate`, also what the signer checks, with the photo's kept digest); nullopt
    // when there is no such candidate. Throws ado::Error.
    static std::optional<CandidateNow> now(ado::Connection& connection, const QString& id,
                                           const std::optional<QString>& examDate = std::nullopt);
    // For a decision, inside its transaction: the candidate read with one statement, as findWithPhoto
    // reads him for a window (with `examDate`, also what the signer signs of the same row); nullopt when
    // there is no such candidate. Throws ado::Error.
    static std::optional<CandidateForDecision> forDecision(ado::Connection& connection, const QString& id,
                                                           const std::optional<QString>& examDate);

    // "没有身份证号码为 X 的考生。"
    static Failure noSuchCandidate(const QString& id);

private:
    Database& database_;
};

} // namespace office
