/*
 * Gives the digest of a stored photo, from 照片摘要 where the engine keeps one and otherwise from the
 * photo's bytes. A digest worked out on the embedded engine is inserted at once, so the next call
 * finds it.
 */
#include "office/PhotoDigest.h"

#include "db/ado/Recordset.h"
#include "office/RegistrationSchema.h"
#include "office/Statements.h"
#include "registration/TicketPayload.h"

namespace office {

QString PhotoDigest::of(ado::Connection& connection, const QString& id) {
    if (RegistrationSchema::engineOf(connection) != schema::Engine::Sqlite)
        return registration::TicketPayload::digestOf(
            statements::scalar(connection, QStringLiteral("select 照片 from 考生 where 身份证号码 = ?"), {id})
                .toByteArray());
    // A kept digest is returned as it stands; the photo is not read to compare.
    if (const std::optional<QVariant> kept = statements::firstValue(
            connection, QStringLiteral("select 摘要 from 照片摘要 where 身份证号码 = ?"), {id}))
        return statements::text(*kept);
    const std::optional<QVariant> photo = statements::firstValue(
        connection, QStringLiteral("select 照片 from 考生照片 where 身份证号码 = ?"), {id});
    // Nothing is kept for a candidate without a photo, so each call for him looks in both tables
    // again.
    if (!photo)
        return {};
    const QString digest = registration::TicketPayload::digestOf(photo->toByteArray());
    statements::execute(connection, QStringLiteral("insert into 照片摘要 (身份证号码, 摘要) values (?, ?)"),
                        {id, digest});
    return digest;
}

void PhotoDigest::keepMissing(ado::Connection& connection) {
    // The inserts wait until the select has ended, because it reads the table they write to. Only
    // the digests are gathered meanwhile, not the photos.
    QList<QPair<QString, QString>> missing; // 身份证号码, the digest
    statements::streamRows(
        connection,
        QStringLiteral("select p.身份证号码, p.照片 from 考生照片 p where not exists (select 1 "
                       "from 照片摘要 d where d.身份证号码 = p.身份证号码)"),
        {}, 8, [&](const ado::Recordset& rs) {
            missing.append({statements::text(rs.Fields(0).Value()),
                            registration::TicketPayload::digestOf(rs.Fields(1).Value().toByteArray())});
        });
    for (const auto& [id, digest] : missing)
        statements::execute(connection,
                            QStringLiteral("insert into 照片摘要 (身份证号码, 摘要) values (?, ?)"),
                            {id, digest});
}

} // namespace office
