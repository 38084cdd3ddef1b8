#include "tests/common/LoopbackSockets.h"

#include <winsock2.h>
#include <ws2tcpip.h>

namespace testsupport {

namespace {

int portOf(SOCKET socket, bool remote) {
    sockaddr_in address{};
    int length = sizeof(address);
    auto* raw = reinterpret_cast<sockaddr*>(&address);
    const int got = remote ? ::getpeername(socket, raw, &length) : ::getsockname(socket, raw, &length);
    return got == 0 ? ntohs(address.sin_port) : 0;
}

} // namespace

LoopbackSockets::LoopbackSockets() {
    WSADATA data{};
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0)
        return;
    const SOCKET listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof(address);
    if (listener == INVALID_SOCKET ||
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(listener, 1) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    const SOCKET client = ::socket(AF_INET, SOCK_STREAM, 0);
    client_ = client == INVALID_SOCKET ? -1 : qintptr(client);
    if (client_ >= 0 && ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0) {
        const SOCKET server = ::accept(listener, nullptr, nullptr);
        server_ = server == INVALID_SOCKET ? -1 : qintptr(server);
    }
    ::closesocket(listener);
}

LoopbackSockets::~LoopbackSockets() {
    for (const qintptr socket : {client_, server_})
        if (socket >= 0)
            ::closesocket(SOCKET(socket));
    WSACleanup();
}

int LoopbackSockets::clientPort() const {
    return portOf(SOCKET(client_), false);
}

int LoopbackSockets::serverPort() const {
    return portOf(SOCKET(client_), true);
}

bool LoopbackSockets::send(End from, const QByteArray& bytes) {
    const SOCKET socket = SOCKET(from == End::Client ? client_ : server_);
    return ::send(socket, bytes.constData(), int(bytes.size()), 0) == bytes.size();
}

QByteArray LoopbackSockets::receive(End at, qsizetype size) {
    QByteArray bytes(size, '\0');
    const int got =
        ::recv(SOCKET(at == End::Client ? client_ : server_), bytes.data(), int(size), MSG_WAITALL);
    bytes.resize(got > 0 ? got : 0);
    return bytes;
}

bool LoopbackSockets::waitUntilReadable(End at, int milliseconds) {
    WSAPOLLFD wait{SOCKET(at == End::Client ? client_ : server_), POLLRDNORM, 0};
    return ::WSAPoll(&wait, 1, milliseconds) != 0;
}

} // namespace testsupport
