#include "office/VerifiedPasses.h"

#include "db/ado/Recordset.h"
#include "office/CandidateQuery.h"
#include "office/Database.h"
#include "office/DecisionSigner.h"
#include "office/PassCheck.h"
#include "office/Statements.h"
#include "registration/TicketPayload.h"

namespace office {

VerifiedPasses VerifiedPasses::read(Database& database) {
    VerifiedPasses passes;
    const PassCheck check = PassCheck::read();
    passes.checks_ = check.checks();
    if (passes.checks_)
        passes.check(database, check, QString(), {});
    return passes;
}

void VerifiedPasses::recheck(Database& database, const QString& id) {
    if (!checks_)
        return;
    verified_.remove(id);
    failing_.remove(statements::text(
        statements::scalar(database.connection(),
                           QStringLiteral("select ") + CandidateQuery::rowKey(database.engine()) +
                               QStringLiteral(" from 考生 where 考生.身份证号码 = ?"),
                           {id})));
    check(database, PassCheck::read(), QStringLiteral(" and 考生.身份证号码 = ?"), {id});
}

void VerifiedPasses::check(Database& database, const PassCheck& check, const QString& condition,
                           const QVariantList& values) {
    ado::Connection& connection = database.connection();
    const QString examDate = DecisionSigner::examDate(connection);
    // Each row brings its photo, which the signature covers: one row in memory at a time.
    statements::streamRows(
        connection,
        QStringLiteral("select ") + registration::TicketPayload::rowColumns().join(QStringLiteral(", ")) +
            QStringLiteral(", ") + CandidateQuery::rowKey(database.engine()) +
            QStringLiteral(" as 行键 from 考生 left join 考场 on 考生.考场编号 = 考场.编号 where ") +
            CandidateQuery::passedCondition(database.engine()) +
            QStringLiteral(" and coalesce(考生.签名, '') <> ''") + condition,
        values, 1, [&](const ado::Recordset& rs) {
            const DecisionSigner::Row row = DecisionSigner::rowOf(rs, examDate);
            if (check.vouchesFor(row))
                verified_.insert(row.payload.id, row.storedSignature);
            else
                failing_.insert(statements::text(rs.Fields(QStringLiteral("行键")).Value()));
        });
}

bool VerifiedPasses::vouchesFor(const QString& id, const QString& storedSignature) const {
    if (!checks_)
        return true;
    const auto found = verified_.constFind(id);
    return found != verified_.constEnd() && *found == storedSignature;
}

} // namespace office
