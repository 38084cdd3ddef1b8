// platform::TcpLink: one connection of this process found by its ports, its bytes counted each way, and
// cut so that a call blocked on it returns.
#include "platform/TcpLink.h"

#include <QByteArray>
#include <arpa/inet.h>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int portOf(int descriptor, bool remote) {
    sockaddr_in address{};
    socklen_t length = sizeof(address);
    auto* raw = reinterpret_cast<sockaddr*>(&address);
    const int got =
        remote ? ::getpeername(descriptor, raw, &length) : ::getsockname(descriptor, raw, &length);
    return got == 0 ? ntohs(address.sin_port) : 0;
}

// A connected pair of loopback sockets; the listener is closed again at once.
struct LoopbackPair {
    LoopbackPair() {
        const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(listener, 1);
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        client = ::socket(AF_INET, SOCK_STREAM, 0);
        ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        server = ::accept(listener, nullptr, nullptr);
        ::close(listener);
    }
    ~LoopbackPair() {
        ::close(client);
        ::close(server);
    }
    int client = -1;
    int server = -1;
};

TEST(TcpLink, FoundByItsPortsCountsItsTrafficAndIsCutWhileACallWaitsOnIt) {
    LoopbackPair pair;
    ASSERT_GE(pair.server, 0);
    const int local = portOf(pair.client, false);
    const int remote = portOf(pair.client, true);

    EXPECT_FALSE(platform::TcpLink::find(remote, local + 1).isValid());
    EXPECT_FALSE(platform::TcpLink::find(0, remote).isValid());
    const platform::TcpLink link = platform::TcpLink::find(local, remote);
    ASSERT_TRUE(link.isValid());

    const platform::TcpLink::Traffic before = link.traffic();
    const QByteArray request(3000, 'r');
    ASSERT_EQ(::send(pair.client, request.constData(), request.size(), 0), request.size());
    QByteArray arrived(3000, '\0');
    ASSERT_EQ(::recv(pair.server, arrived.data(), arrived.size(), MSG_WAITALL), arrived.size());
    ASSERT_EQ(::send(pair.server, "answer", 6, 0), 6);
    ASSERT_EQ(::recv(pair.client, arrived.data(), 6, MSG_WAITALL), 6);
    const platform::TcpLink::Traffic after = link.traffic();
    EXPECT_EQ(after.sent - before.sent, 3000);
    EXPECT_EQ(after.received - before.received, 6);

    // The other end sends nothing more and stays open: the read waits until the link is cut.
    auto read = std::async(std::launch::async, [&] {
        char byte = 0;
        return ::recv(pair.client, &byte, 1, 0);
    });
    EXPECT_EQ(read.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    link.cut();
    ASSERT_EQ(read.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(read.get(), 0);
    char byte = 'x';
    EXPECT_EQ(::recv(pair.server, &byte, 1, 0), 0); // the server's end sees the link closed too
}

} // namespace
