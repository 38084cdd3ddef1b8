#include "office/DecidedApplication.h"

#include "db/ado/Recordset.h"
#include "office/AuditLog.h"
#include "office/Candidates.h"
#include "office/Completeness.h"
#include "office/Database.h"
#include "office/Guarded.h"
#include "office/Statements.h"
#include "registration/TicketPayload.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace office {

QMap<QString, QString> DecidedApplication::valuesOf(const CandidateRecord& record,
                                                    const QString& photoDigest) {
    QMap<QString, QString> values;
    for (const auto& [field, value] : record.application)
        values.insert(field.column, value);
    values.insert(Completeness::photo(), photoDigest);
    return values;
}

QString DecidedApplication::keep(const CandidateRecord& record, const QString& photoDigest) {
    QJsonObject object;
    const QMap<QString, QString> values = valuesOf(record, photoDigest);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        object.insert(it.key(), it.value());
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

Result<std::optional<DecidedApplication>> DecidedApplication::last(Database& database, const QString& id) {
    using Kept = std::optional<DecidedApplication>;
    return guarded([&]() -> Result<Kept> {
        std::optional<QString> kept; // of the newest decision, which comes first
        statements::forEachRow(database.connection(),
                               QStringLiteral("select 报名表 from 操作记录 where 考生 = ? and 操作 = ? "
                                              "order by 编号 desc"),
                               {id, AuditLog::review()}, [&](const ado::Recordset& rs) {
                                   if (!kept)
                                       kept = statements::text(rs.Fields(0).Value());
                               });
        if (!kept)
            return Kept();
        const QJsonDocument document = QJsonDocument::fromJson(kept->toUtf8());
        if (!document.isObject())
            return Kept(); // a decision made before the application was kept with it
        QMap<QString, QString> values;
        const QJsonObject object = document.object();
        for (auto it = object.constBegin(); it != object.constEnd(); ++it)
            values.insert(it.key(), it.value().toString());
        return Kept(DecidedApplication(std::move(values)));
    });
}

QStringList DecidedApplication::changedIn(const CandidateWithPhoto& now) const {
    const QMap<QString, QString> current =
        valuesOf(now.record, registration::TicketPayload::digestOf(now.photo));
    QStringList changed;
    for (const auto& [field, value] : now.record.application)
        if (values_.value(field.column) != value)
            changed << field.column;
    if (values_.value(Completeness::photo()) != current.value(Completeness::photo()))
        changed << Completeness::photo();
    return changed;
}

} // namespace office
