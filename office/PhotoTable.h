#pragma once

#include "office/Result.h"

namespace ado {
class Connection;
}

namespace office {

// The embedded engine keeps a candidate's photo in 考生照片, apart from the rest of his row in 考生记录,
// with the view 考生 putting the two together (schema/sqlite.sql). A database made before keeps 考生
// as one table; init-db moves its rows, inside init-db's one transaction:
//   setAside() before the tables' script runs: the old table's own indexes and triggers are dropped
//   (the script makes them again on 考生记录) and the table is renamed out of the view's way;
//   moveRows() after it: every row goes into 考生记录, every photo into 考生照片, and the old table goes.
// The candidates, their photos and the signatures over them are kept as they were, byte for byte.
class PhotoTable {
public:
    // Whether 考生 is still the one table of before (then set aside). The view 考生 of an earlier
    // script is dropped, for the script to make again. Throws ado::Error.
    static bool setAside(ado::Connection& connection);
    // Refuses, having moved nothing, an old table with a column that 考生 no longer has (it would be
    // lost) or with an empty value where 考生记录 takes none. Throws ado::Error.
    static Result<void> moveRows(ado::Connection& connection);
};

} // namespace office
