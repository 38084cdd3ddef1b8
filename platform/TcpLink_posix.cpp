#include "platform/TcpLink.h"

#include <QDir>
#include <QStringList>
#include <cstddef>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/socket.h>

// Linux: the link is found among the process's descriptors (/proc/self/fd), its bytes counted by
// TCP_INFO.

namespace platform {

namespace {

// The port of a TCP/IP socket address, 0 for any other.
int portOf(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return 0;
}

bool hasPorts(int descriptor, int localPort, int remotePort) {
    sockaddr_storage local{};
    sockaddr_storage remote{};
    socklen_t localLength = sizeof(local);
    socklen_t remoteLength = sizeof(remote);
    return ::getsockname(descriptor, reinterpret_cast<sockaddr*>(&local), &localLength) == 0 &&
           ::getpeername(descriptor, reinterpret_cast<sockaddr*>(&remote), &remoteLength) == 0 &&
           portOf(local) == localPort && portOf(remote) == remotePort;
}
} // namespace

TcpLink TcpLink::find(int localPort, int remotePort) {
    TcpLink link;
    if (localPort <= 0 || remotePort <= 0)
        return link;
    const QStringList descriptors = QDir(QStringLiteral("/proc/self/fd"))
                                        .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : descriptors) {
        bool number = false;
        const int descriptor = name.toInt(&number);
        if (number && hasPorts(descriptor, localPort, remotePort)) {
            link.descriptor_ = descriptor;
            link.localPort_ = localPort;
            link.remotePort_ = remotePort;
            break;
        }
    }
    return link;
}

bool TcpLink::isStillTheLink() const {
    return isValid() && hasPorts(int(descriptor_), localPort_, remotePort_);
}

TcpLink::Traffic TcpLink::traffic() const {
    Traffic traffic;
    tcp_info info{};
    socklen_t length = sizeof(info);
    if (isStillTheLink() && ::getsockopt(int(descriptor_), IPPROTO_TCP, TCP_INFO, &info, &length) == 0 &&
        length >= offsetof(tcp_info, tcpi_bytes_received) + sizeof(info.tcpi_bytes_received)) {
        traffic.sent = static_cast<qint64>(info.tcpi_bytes_acked);
        traffic.received = static_cast<qint64>(info.tcpi_bytes_received);
    }
    return traffic;
}

void TcpLink::cut() const {
    if (isStillTheLink())
        ::shutdown(int(descriptor_), SHUT_RDWR);
}

} // namespace platform
