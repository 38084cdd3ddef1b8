#include "office/Transaction.h"

#include "db/ado/Connection.h"
#include "db/ado/Error.h"

namespace office {

Transaction::Transaction(ado::Connection& connection) : connection_(connection) {
    connection_.Execute(QStringLiteral("BEGIN TRANSACTION"));
}

Transaction::~Transaction() {
    if (!open_)
        return;
    try {
        connection_.Execute(QStringLiteral("ROLLBACK TRANSACTION"));
    } catch (const ado::Error&) {
        // The engine has already ended the transaction (SQL Server does on some errors).
    }
}

void Transaction::commit() {
    connection_.Execute(QStringLiteral("COMMIT TRANSACTION"));
    open_ = false;
}

} // namespace office
