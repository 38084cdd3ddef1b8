#pragma once

class DbOper;

namespace db {

// One transaction of the client's on DbOper's connection: begun when made, rolled back quietly when it
// ends without a commit that stored it, so that every early return of a change leaves nothing of it
// behind. A failure to begin or to commit is reported as DbOper reports every failure (the error box
// with Prompt true).
class Transaction {
public:
    Transaction(DbOper& db, bool Prompt);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Whether it began; when not, there is nothing to commit or roll back.
    bool begun() const { return open_; }
    // Stores what was sent since it began; false when it did not begin or the commit failed (then
    // it is rolled back when it ends).
    bool commit(bool Prompt);

private:
    DbOper& db_;
    bool open_ = false;
};

} // namespace db
