#pragma once

#include "office/Result.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace office {

// Writes one record of a CSV file.
using CsvRecordWriter = std::function<void(const QStringList& fields)>;

// Writes `path` as a CSV file (office::csv records, UTF-8 with a byte-order mark): `header`, then the
// records that `fill` hands to its writer, each written as it comes, so that no record is held after
// it is written. The file is replaced whole or not at all: when `fill` or a write fails, it stays as
// it was. What `fill` returned.
Result<qint64> writeCsvFile(const QString& path, const QStringList& header,
                            const std::function<Result<qint64>(const CsvRecordWriter& write)>& fill);

} // namespace office
