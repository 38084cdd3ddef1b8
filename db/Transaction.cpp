#include "db/Transaction.h"

#include "db/DbOper.h"

namespace db {

Transaction::Transaction(DbOper& db, bool Prompt) : db_(db), open_(db.BeginTrans(Prompt)) {}

Transaction::~Transaction() {
    if (open_)
        db_.RollbackTrans(false);
}

bool Transaction::commit(bool Prompt) {
    if (!open_ || !db_.CommitTrans(Prompt))
        return false;
    open_ = false;
    return true;
}

} // namespace db
