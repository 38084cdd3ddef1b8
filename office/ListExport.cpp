#include "office/ListExport.h"

#include "office/CandidateExport.h"
#include "office/CsvFile.h"
#include "registration/ApplicationForm.h"

namespace office {

Result<int> ListExport::writeCsv(const QString& path, const CandidateListFilter& filter,
                                 const CandidateOrder& order) {
    const QStringList columns =
        registration::applicationColumns() +
        QStringList{QStringLiteral("理由"), QStringLiteral("考场编号"), QStringLiteral("座位号")};
    const qsizetype application = registration::applicationColumns().size();
    const Result<qint64> rows =
        writeCsvFile(path, CandidateExport::csvHeader(), [&](const CsvRecordWriter& write) {
            return CandidateQuery(database_).forEachRow(
                filter, order, columns, [&](const QStringList& values, CandidateState state) {
                    QStringList fields = values.mid(0, application);
                    fields << stateName(state) << values.mid(application);
                    write(fields);
                });
        });
    if (!rows)
        return rows.failure();
    return int(*rows);
}

} // namespace office
