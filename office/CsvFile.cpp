#include "office/CsvFile.h"

#include "office/Csv.h"
#include "platform/AtomicFile.h"

#include <QDir>

namespace office {

Result<qint64> writeCsvFile(const QString& path, const QStringList& header,
                            const std::function<Result<qint64>(const CsvRecordWriter& write)>& fill) {
    platform::AtomicFile file(path);
    const auto cannotWrite = [&] {
        return Failure{
            QStringLiteral("无法写入 %1：%2").arg(QDir::toNativeSeparators(path), file.errorString())};
    };
    if (!file.open())
        return cannotWrite();
    bool written = file.write("\xEF\xBB\xBF") && file.write(csv::line(header).toUtf8());
    const Result<qint64> filled =
        fill([&](const QStringList& fields) { written = written && file.write(csv::line(fields).toUtf8()); });
    if (!filled)
        return filled.failure();
    if (!written || !file.commit())
        return cannotWrite();
    return *filled;
}

} // namespace office
