#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace testsupport {

// A connected pair of TCP sockets on the loopback interface, made with the system's own sockets
// (POSIX sockets, Winsock), for the tests of what finds and cuts this process's connections. The
// listener is closed again at once.
class LoopbackSockets {
public:
    LoopbackSockets();
    ~LoopbackSockets();
    LoopbackSockets(const LoopbackSockets&) = delete;
    LoopbackSockets& operator=(const LoopbackSockets&) = delete;

    enum class End { Client, Server };

    bool connected() const { return client_ >= 0 && server_ >= 0; }
    int clientPort() const; // the client's own port
    int serverPort() const; // the port the client is connected to

    // Sends all of `bytes` from `end`; false when the system refused.
    bool send(End from, const QByteArray& bytes);
    // Waits for `size` bytes at `end`: fewer when the link ends first, none when it is cut or fails.
    QByteArray receive(End at, qsizetype size);
    // Waits as a driver does before it reads (poll, WSAPoll) until `end` has something to read, or its
    // link ends or fails, at most `milliseconds`; false when the time ran out.
    bool waitUntilReadable(End at, int milliseconds);

private:
    qintptr client_ = -1;
    qintptr server_ = -1;
};

} // namespace testsupport
