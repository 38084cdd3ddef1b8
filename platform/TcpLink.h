#pragma once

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
