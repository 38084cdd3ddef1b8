#pragma once

#include "db/ado/Error.h"
#include "db/ado/LinkFailure.h"
#include "db/ado/ResultSet.h"
#include "db/ado/ServerKind.h"
#include "db/ado/Types.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <utility>
#include <vector>

namespace ado::detail {

// One statement with its "?" parameters in order. `hints` may give a column type per parameter, so that
// a Null is sent with a type that the target column accepts.
struct Command {
    QString text;
    QVariantList parameters;
    std::vector<DataTypeEnum> hints;
    // A query whose binary values are only going to be replaced: an engine that can leave them unread
    // marks those columns `deferred` and fills their cells with unreadValue().
    bool deferBinaryValues = false;
};

// An open connection to one engine. The public operations report every statement text to the observer
// (when one is set) and then hand it to the engine; a failure that says the link to the server is gone
// marks the provider as lost (linkLost), after which it is only good for closing.
class Provider {
    template <typename Run> auto watchingTheLink(Run run) {
        try {
            return run();
        } catch (const Error& failure) {
            if (linkFailureOf(failure) != LinkFailure::None)
                linkLost_ = true;
            throw;
        }
    }

public:
    using StatementObserver = std::function<void(const QString&)>;

    virtual ~Provider() = default;

    void setObserver(StatementObserver observer) { observer_ = std::move(observer); }

    // Runs an action statement; returns the number of rows it changed, -1 when the engine cannot tell.
    qint64 execute(const Command& command) {
        observe(command.text);
        return watchingTheLink([&] { return doExecute(command); });
    }
    // Runs a query and fetches every row.
    ResultSet query(const Command& command) {
        observe(command.text);
        return watchingTheLink([&] { return doQuery(command); });
    }
    // Receives the rows of a query a batch at a time; the batch is cleared after each call.
    using BatchSink = std::function<void(ResultSet& batch)>;
    // Runs a query and hands its rows to `sink` as they are fetched, at most `rowsPerBatch` at a time
    // (at least one call, with the columns, also for no rows), so that only one batch is held at a
    // time. An engine that can only fetch the whole result hands it over as one batch.
    void queryInBatches(const Command& command, qint64 rowsPerBatch, const BatchSink& sink) {
        observe(command.text);
        watchingTheLink([&] { return doQueryInBatches(command, rowsPerBatch, sink), true; });
    }

    // What a failure of this engine says about the link; an embedded engine has none to lose.
    virtual LinkFailure linkFailureOf(const Error&) const { return LinkFailure::None; }
    // Whether the server refuses connections for a while after it lost its links (PostgreSQL while it
    // starts, or recovers after a session died): a new link is then worth waiting for.
    virtual bool refusesWhileStarting() const { return false; }
    bool linkLost() const { return linkLost_; }

    // A transaction on this connection: every statement from begin to commit or rollback, recordset
    // updates included, is stored together or not at all. Not reported to the observer. rollback
    // after the engine has already ended the transaction (on some errors) does nothing.
    void beginTransaction() {
        watchingTheLink([&] { return doBeginTransaction(), true; });
    }
    void commitTransaction() {
        watchingTheLink([&] { return doCommitTransaction(), true; });
    }
    void rollbackTransaction() {
        watchingTheLink([&] { return doRollbackTransaction(), true; });
    }

    // The kind of server behind the connection, whose dialect the provider speaks.
    virtual ServerKind serverKind() const = 0;

    // How long one statement may wait for the server, and for a lock that another session holds;
    // engines without a server ignore them.
    virtual void setTimeouts(int /*commandSeconds*/, int /*lockSeconds*/) {}

    virtual QStringList primaryKey(const QString& table) = 0; // its columns in key order; empty when none
    virtual ResultSet tables() = 0;                           // TABLE_NAME, TABLE_TYPE, ...
    virtual QString quoteIdentifier(const QString& name) const = 0;
    // A table name as the engine reports it, possibly with its schema ("dbo.t").
    virtual QString quoteTable(const QString& table) const { return quoteIdentifier(table); }

protected:
    virtual void doBeginTransaction() = 0;
    virtual void doCommitTransaction() = 0;
    virtual void doRollbackTransaction() = 0;
    virtual qint64 doExecute(const Command& command) = 0;
    virtual ResultSet doQuery(const Command& command) = 0;
    virtual void doQueryInBatches(const Command& command, qint64 /*rowsPerBatch*/, const BatchSink& sink) {
        ResultSet whole = doQuery(command);
        sink(whole);
    }

private:
    void observe(const QString& text) const {
        if (observer_)
            observer_(text);
    }

    StatementObserver observer_;
    bool linkLost_ = false;
};

} // namespace ado::detail
