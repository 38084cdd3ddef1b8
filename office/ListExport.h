#pragma once

#include "office/CandidateQuery.h"
#include "office/Result.h"

#include <QString>

namespace office {

class Database;

// The candidates' list as a window shows it, filtered and ordered, written as the CSV file of
// CandidateExport::writeCsv (the same header and fields, UTF-8 with a byte-order mark, every field
// quoted and guarded). Rows are written as they are read; the file is replaced whole or not at all.
class ListExport {
public:
    explicit ListExport(Database& database) : database_(database) {}

    // The number of candidates written.
    Result<int> writeCsv(const QString& path, const CandidateListFilter& filter, const CandidateOrder& order);

private:
    Database& database_;
};

} // namespace office
