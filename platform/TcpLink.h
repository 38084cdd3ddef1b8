#pragma once

#include <QtGlobal>

namespace platform {

// One TCP connection of this process, found by its local and remote port, so that a call blocked on it
// can be made to return: a database driver's link to a server that stopped answering (a frozen server
// still acknowledges what it is sent, so nothing else ends the wait). Found on Linux through the
// process's descriptors; elsewhere none is found.
class TcpLink {
public:
    TcpLink() = default;
    // The connected TCP socket of this process with these ports; an invalid link when there is none.
    static TcpLink find(int localPort, int remotePort);

    bool isValid() const { return descriptor_ >= 0; }

    // The bytes carried so far, each way: sent (and acknowledged by the other end) and received.
    // -1 each where the system does not count them.
    struct Traffic {
        qint64 sent = -1;
        qint64 received = -1;
    };
    Traffic traffic() const;
    // Shuts the connection down both ways, when the descriptor still is that connection: every call
    // waiting on it returns, and its owner finds the connection closed.
    void cut() const;

private:
    bool isStillTheLink() const;

    int descriptor_ = -1;
    int localPort_ = 0;
    int remotePort_ = 0;
};

} // namespace platform
