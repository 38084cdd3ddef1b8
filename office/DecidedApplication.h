#pragma once

#include "office/Result.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace office {

class Database;
struct CandidateRecord;
struct CandidateWithPhoto;

// The application as a review decision was made on it, kept in the decision's audit row
// (操作记录.报名表), so that what a later submission changed can be shown against it.
class DecidedApplication {
public:
    // The text the audit row keeps of a candidate: a JSON object of each application column's text
    // and, under 照片, `photoDigest`, the SHA-256 of his photo (empty for none) as
    // TicketPayload::digestOf gives it, so that a decision keeps it without reading the photo.
    static QString keep(const CandidateRecord& record, const QString& photoDigest);
    // The application of the candidate's newest review decision; nullopt when he has none, or when
    // it was made before the application was kept with it.
    static Result<std::optional<DecidedApplication>> last(Database& database, const QString& id);

    // The columns whose text differs in `now`, in the form's order, then 照片 when another photo (or
    // none) is stored.
    QStringList changedIn(const CandidateWithPhoto& now) const;
    // The text of an application column as decided.
    QString value(const QString& column) const { return values_.value(column); }

private:
    explicit DecidedApplication(QMap<QString, QString> values) : values_(std::move(values)) {}
    static QMap<QString, QString> valuesOf(const CandidateRecord& record, const QString& photoDigest);

    QMap<QString, QString> values_;
};

} // namespace office
