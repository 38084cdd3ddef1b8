#include "office/PhotoDigest.h"

#include "office/RegistrationSchema.h"
#include "office/Statements.h"
#include "support/TicketPayload.h"

namespace office {

QString PhotoDigest::of(ado::Connection& connection, const QString& id) {
    if (RegistrationSchema::engineOf(connection) != schema::Engine::Sqlite)
        return TicketPayload::digestOf(
            statements::scalar(connection, QStringLiteral("select 照片 from 考生 where 身份证号码 = ?"), {id})
                .toByteArray());
    if (const std::optional<QVariant> kept = statements::firstValue(
            connection, QStringLiteral("select 摘要 from 照片摘要 where 身份证号码 = ?"), {id}))
        return statements::text(*kept);
    const std::optional<QVariant> photo = statements::firstValue(
        connection, QStringLiteral("select 照片 from 考生照片 where 身份证号码 = ?"), {id});
    if (!photo)
        return {};
    const QString digest = TicketPayload::digestOf(photo->toByteArray());
    statements::execute(connection, QStringLiteral("insert into 照片摘要 (身份证号码, 摘要) values (?, ?)"),
                        {id, digest});
    return digest;
}

} // namespace office
