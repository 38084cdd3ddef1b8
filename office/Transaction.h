#pragma once

namespace ado {
class Connection;
}

namespace office {

// One transaction on the office's connection: begun when made, rolled back when it ends without
// commit() (a change that fails half-way leaves nothing behind, its audit row included), through
// the connection's own transactions. Throws ado::Error like the statements it runs.
class Transaction {
public:
    explicit Transaction(ado::Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    ado::Connection& connection_;
    bool open_ = true;
};

} // namespace office
