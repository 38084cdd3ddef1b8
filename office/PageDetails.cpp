/*
 * Works out the details of a page of candidates in two reads, one select on 考生 for the texts and
 * photo sizes and one look-up in the audit log, both over the same ids. The results are then put
 * back on the lines by id, so the order in which the database returns rows does not matter. The
 * list of required fields shapes both the select and the reading of its rows, so the two must keep
 * the same order.
 */
#include "office/PageDetails.h"

#include "db/ado/Recordset.h"
#include "office/AuditLog.h"
#include "office/Completeness.h"
#include "office/Database.h"
#include "office/FieldRules.h"
#include "office/Statements.h"

#include <QHash>

namespace office {

namespace {

// The bytes stored in 照片, without reading them.
QString photoSize(schema::Engine engine) {
    // A null photo counts as size 0, so it fails the "> 0" test below just as an empty one does.
    switch (engine) {
    case schema::Engine::Sqlite:
        return QStringLiteral("coalesce(length(照片), 0)");
    case schema::Engine::PostgreSql:
        return QStringLiteral("coalesce(octet_length(照片), 0)");
    case schema::Engine::SqlServer:
        break;
    }
    return QStringLiteral("coalesce(datalength(照片), 0)");
}

} // namespace

void addPageDetails(Database& database, QList<CandidateLine>& lines) {
    QStringList ids;
    for (const CandidateLine& line : std::as_const(lines))
        if (line.state != CandidateState::NotSubmitted)
            ids << line.id;
    if (ids.isEmpty())
        return;
    QStringList required = FieldRules::requiredIn(database.connection());
    // The photo is judged by its size, not as a text, so its name must not reach the select among
    // the text columns.
    required.removeAll(Completeness::photo());

    // The column names come from FieldRules::fields(), never from outside input.
    QStringList selected{QStringLiteral("身份证号码"), photoSize(database.engine())};
    // Field 0 is the id and field 1 the photo's size, so required field i is read at 2 + i below.
    selected << required;
    QVariantList values;
    for (const QString& id : std::as_const(ids))
        values << id;
    const QStringList marks(ids.size(), QStringLiteral("?"));
    QHash<QString, QStringList> missing;
    statements::forEachRow(
        database.connection(),
        QStringLiteral("select %1 from 考生 where 身份证号码 in (%2)")
            .arg(selected.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
        values, [&](const ado::Recordset& rs) {
            QStringList texts;
            for (int i = 0; i < required.size(); ++i)
                texts << statements::text(rs.Fields(2 + i).Value());
            missing.insert(statements::text(rs.Fields(0).Value()),
                           Completeness::missing(required, texts, rs.Fields(1).Value().toLongLong() > 0));
        });
    const QStringList reviewed = AuditLog(database).reviewedAmong(ids);
    for (CandidateLine& line : lines) {
        // An id left out of the select has no entry in the hash and gets an empty list.
        line.missing = missing.value(line.id);
        line.changedSinceDecision =
            line.state == CandidateState::AwaitingReview && reviewed.contains(line.id);
    }
}

} // namespace office
