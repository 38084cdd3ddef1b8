#include "office/Transaction.h"

#include "db/ado/Connection.h"
#include "db/ado/Error.h"

namespace office {

Transaction::Transaction(ado::Connection& connection) : connection_(connection) {
    connection_.BeginTrans();
}

Transaction::~Transaction() {
    if (!open_)
        return;
    try {
        connection_.RollbackTrans();
    } catch (const ado::Error&) {
        // The engine has already ended the transaction (SQL Server does on some errors).
    }
}

void Transaction::commit() {
    connection_.CommitTrans();
    open_ = false;
}

} // namespace office
