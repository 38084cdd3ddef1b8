#include "tests/common/LoopbackSockets.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

namespace {

int portOf(int socket, bool remote) {
    sockaddr_in address{};
    socklen_t length = sizeof(address);
    auto* raw = reinterpret_cast<sockaddr*>(&address);
    const int got = remote ? ::getpeername(socket, raw, &length) : ::getsockname(socket, raw, &length);
    return got == 0 ? ntohs(address.sin_port) : 0;
}

} // namespace

LoopbackSockets::LoopbackSockets() {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(listener, 1) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    client_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (client_ >= 0 && ::connect(int(client_), reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0)
        server_ = ::accept(listener, nullptr, nullptr);
    ::close(listener);
}

LoopbackSockets::~LoopbackSockets() {
    for (const qintptr socket : {client_, server_})
        if (socket >= 0)
            ::close(int(socket));
}

int LoopbackSockets::clientPort() const {
    return portOf(int(client_), false);
}

int LoopbackSockets::serverPort() const {
    return portOf(int(client_), true);
}

bool LoopbackSockets::send(End from, const QByteArray& bytes) {
    const int socket = int(from == End::Client ? client_ : server_);
    return ::send(socket, bytes.constData(), size_t(bytes.size()), 0) == bytes.size();
}

QByteArray LoopbackSockets::receive(End at, qsizetype size) {
    QByteArray bytes(size, '\0');
    const ssize_t got =
        ::recv(int(at == End::Client ? client_ : server_), bytes.data(), size_t(size), MSG_WAITALL);
    bytes.resize(got > 0 ? got : 0);
    return bytes;
}

bool LoopbackSockets::waitUntilReadable(End at, int milliseconds) {
    pollfd wait{int(at == End::Client ? client_ : server_), POLLIN, 0};
    return ::poll(&wait, 1, milliseconds) != 0;
}

} // namespace testsupport
