#pragma once

#include "tests/common/TdsReply.h"

#include <QStringList>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace testsupport {

// A loopback server that speaks as much of SQL Server's wire protocol (TDS 7.4, unencrypted) as
// FreeTDS needs to log in and run statements, so that the production driver's own behaviour can be
// tested where no SQL Server can run: it accepts any login and hands the text of every statement (a
// batch, or the statement of a remote procedure call) to `answer`. A mute server accepts connections
// and reads what comes (statements() still lists the statements), and never answers, the login
// included.
class TdsServer {
public:
    using Answer = std::function<TdsReply(const QString& statement)>;

    explicit TdsServer(Answer answer); // starts listening on a free port of 127.0.0.1
    ~TdsServer();
    TdsServer(const TdsServer&) = delete;
    TdsServer& operator=(const TdsServer&) = delete;

    int port() const { return port_; }
    // The client's connection string for this server (the SQL Server path, through FreeTDS).
    QString connectionString() const;
    void setMute(bool mute) { mute_ = mute; }
    // Closes every open connection, as a server does when it restarts; returns once they are closed.
    void dropConnections();
    QStringList statements() const; // every statement received so far, in order

private:
    struct Client;
    void serve();
    void handle(Client& client, quint8 type, const QByteArray& message);
    QString statementOfCall(const QByteArray& message, bool& prepared) const;

    int listener_ = -1;
    int port_ = 0;
    Answer answer_;
    std::atomic<bool> mute_{false};
    std::atomic<bool> stop_{false};
    std::atomic<bool> drop_{false};
    mutable std::mutex mutex_;
    QStringList statements_;
    std::thread thread_;
};

} // namespace testsupport
