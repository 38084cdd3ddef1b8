#include "platform/TcpLink.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <windows.h>

// Windows: the link is found among the process's handles, by their values (multiples of 4 from 4
// on): each live one that the system calls a pipe, as it calls a socket, is asked for its ports. The
// bytes carried are not counted: the system counts them per connection only once an administrator
// turns the count on (and Wine has no such count).

namespace platform {

namespace {

// How far the handle values are tried when the system does not tell how many handles the process has
// (Wine), and at most: well beyond the few hundred handles that the programs hold.
constexpr ULONG_PTR LastHandleValue = 4 * 16384;

// The port of a TCP/IP socket address, 0 for any other.
int portOf(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return 0;
}

bool hasPorts(SOCKET socket, int localPort, int remotePort) {
    sockaddr_storage local{};
    sockaddr_storage remote{};
    int localLength = sizeof(local);
    int remoteLength = sizeof(remote);
    return ::getsockname(socket, reinterpret_cast<sockaddr*>(&local), &localLength) == 0 &&
           ::getpeername(socket, reinterpret_cast<sockaddr*>(&remote), &remoteLength) == 0 &&
           portOf(local) == localPort && portOf(remote) == remotePort;
}

// The socket handle of this process with these ports, or INVALID_SOCKET.
SOCKET socketWithPorts(int localPort, int remotePort) {
    DWORD handles = 0;
    if (!GetProcessHandleCount(GetCurrentProcess(), &handles))
        handles = 0;
    DWORD seen = 0;
    for (ULONG_PTR value = 4; value <= LastHandleValue && (handles == 0 || seen < handles); value += 4) {
        const auto handle = reinterpret_cast<HANDLE>(value);
        DWORD flags = 0;
        if (!GetHandleInformation(handle, &flags))
            continue; // no handle has this value
        ++seen;
        if (GetFileType(handle) == FILE_TYPE_PIPE && hasPorts(SOCKET(value), localPort, remotePort))
            return SOCKET(value);
    }
    return INVALID_SOCKET;
}

} // namespace

TcpLink TcpLink::find(int localPort, int remotePort) {
    TcpLink link;
    if (localPort <= 0 || remotePort <= 0)
        return link;
    const SOCKET socket = socketWithPorts(localPort, remotePort);
    if (socket == INVALID_SOCKET)
        return link;
    link.descriptor_ = qintptr(socket);
    link.localPort_ = localPort;
    link.remotePort_ = remotePort;
    return link;
}

bool TcpLink::isStillTheLink() const {
    return isValid() && hasPorts(SOCKET(descriptor_), localPort_, remotePort_);
}

TcpLink::Traffic TcpLink::traffic() const {
    return {};
}

void TcpLink::cut() const {
    if (!isStillTheLink())
        return;
    ::shutdown(SOCKET(descriptor_), SD_BOTH);
    CancelIoEx(reinterpret_cast<HANDLE>(descriptor_), nullptr);
}

} // namespace platform
