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
    if (!passes.checks_)
        return passes;
    ado::Connection& connection = database.connection();
    const QString examDate = DecisionSigner::examDate(connection);
    // Each row brings its photo, which the signature covers: one row in memory at a time.
    statements::streamRows(
        connection,
        QStringLiteral("select ") + registration::TicketPayload::rowColumns().join(QStringLiteral(", ")) +
            QStringLiteral(", ") + CandidateQuery::rowKey(database.engine()) +
            QStringLiteral(" as 行键 from 考生 left join 考场 on 考生.考场编号 = 考场.编号 where ") +
            CandidateQuery::passedCondition(database.engine()) +
            QStringLiteral(" and coalesce(考生.签名, '') <> ''"),
        {}, 1, [&](const ado::Recordset& rs) {
            const DecisionSigner::Row row = DecisionSigner::rowOf(rs, examDate);
            if (check.vouchesFor(row))
                passes.verified_.insert(row.payload.id, row.storedSignature);
            else
                passes.failing_.insert(statements::text(rs.Fields(QStringLiteral("行键")).Value()));
        });
    return passes;
}

bool VerifiedPasses::vouchesFor(const QString& id, const QString& storedSignature) const {
    if (!checks_)
        return true;
    const auto found = verified_.constFind(id);
    return found != verified_.constEnd() && *found == storedSignature;
}

} // namespace office
