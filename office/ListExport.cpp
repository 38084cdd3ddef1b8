#include "office/ListExport.h"

#include "office/ApplicationForm.h"
#include "office/CandidateExport.h"
#include "office/Csv.h"
#include "platform/AtomicFile.h"

#include <QDir>

namespace office {

Result<int> ListExport::writeCsv(const QString& path, const CandidateListFilter& filter,
                                 const CandidateOrder& order) {
    platform::AtomicFile file(path);
    const auto cannotWrite = [&] {
        return Failure{
            QStringLiteral("无法写入 %1：%2").arg(QDir::toNativeSeparators(path), file.errorString())};
    };
    if (!file.open())
        return cannotWrite();
    bool written = file.write("\xEF\xBB\xBF") && file.write(csv::line(CandidateExport::csvHeader()).toUtf8());
    const QStringList columns =
        applicationColumns() +
        QStringList{QStringLiteral("理由"), QStringLiteral("考场编号"), QStringLiteral("座位号")};
    const qsizetype application = applicationColumns().size();
    const Result<qint64> rows = CandidateQuery(database_).forEachRow(
        filter, order, columns, [&](const QStringList& values, CandidateState state) {
            QStringList fields = values.mid(0, application);
            fields << stateName(state) << values.mid(application);
            written = written && file.write(csv::line(fields).toUtf8());
        });
    if (!rows)
        return rows.failure();
    if (!written || !file.commit())
        return cannotWrite();
    return int(*rows);
}

} // namespace office
