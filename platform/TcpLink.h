#pragma once

#include <QtGlobal>

namespace platform {

// One TCP connection of this process, found by its local and remote port, so that a call blocked on it
// can be made to return: a database driver's link to a server that stopped answering (a frozen server
// still acknowledges what it is sent, so nothing else ends the wait). Found among the process's own
// descriptors (Linux) or socket handles (Windows), by asking each for its ports.
class TcpLink {
public:
    TcpLink() = default;
    // The connected TCP socket of this process with these ports; an invalid link when there is none.
    static TcpLink find(int localPort, int remotePort);

    bool isValid() const { return descriptor_ >= 0; }

    // The bytes carried so far, each way: sent (and acknowledged by the other end) and received.
    // -1 each where the system does not count them (Windows counts them for an administrator only).
    struct Traffic {
        qint64 sent = -1;
        qint64 received = -1;
    };
    Traffic traffic() const;
    // Shuts the connection down both ways, when the descriptor still is that connection: every call
    // waiting on it returns, and its owner finds the connection closed (on Windows the calls pending
    // on the socket are cancelled as well: shutting down alone left them waiting under Wine).
    void cut() const;

private:
    bool isStillTheLink() const;

    qintptr descriptor_ = -1; // a descriptor, or a Windows socket handle
    int localPort_ = 0;
    int remotePort_ = 0;
};

} // namespace platform
