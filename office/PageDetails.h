#pragma once

#include "office/CandidateQuery.h"

#include <QList>

namespace office {

class Database;

// What the list shows of a page of candidates beyond the columns of their rows, read for those rows
// alone, so that it costs the same at any length of the list: what each application lacks
// (Completeness: the texts of the required fields and the photo's size), and whether it was
// submitted again after its last review decision (待审核, with a decision in 操作记录). Fills
// CandidateLine::missing and changedSinceDecision; a row not submitted lacks nothing. Throws
// ado::Error.
void addPageDetails(Database& database, QList<CandidateLine>& lines);

} // namespace office
