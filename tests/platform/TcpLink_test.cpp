// platform::TcpLink: one connection of this process found by its ports among the system's own sockets,
// and cut so that a call blocked on it returns.
#include "platform/TcpLink.h"
#include "tests/common/LoopbackSockets.h"

#include <chrono>
#include <functional>
#include <future>
#include <gtest/gtest.h>

namespace {

using End = testsupport::LoopbackSockets::End;

TEST(TcpLink, FoundByItsPortsAmongTheProcesssSockets) {
    testsupport::LoopbackSockets pair;
    ASSERT_TRUE(pair.connected());
    const int local = pair.clientPort();
    const int remote = pair.serverPort();

    EXPECT_FALSE(platform::TcpLink::find(remote, local + 1).isValid());
    EXPECT_FALSE(platform::TcpLink::find(local, remote + 1).isValid());
    EXPECT_FALSE(platform::TcpLink::find(0, remote).isValid());
    EXPECT_TRUE(platform::TcpLink::find(local, remote).isValid());
    EXPECT_TRUE(platform::TcpLink::find(remote, local).isValid()); // the server's end, ports turned round

    ASSERT_TRUE(pair.send(End::Server, "answer"));
    EXPECT_EQ(pair.receive(End::Client, 6), "answer"); // finding the link leaves it working
}

// The other end sends nothing and stays open, as a frozen server does: a call that waits on the link,
// reading as the simple clients do or polling as the drivers do, waits until the link is cut.
TEST(TcpLink, CutWhileACallWaitsOnItTheCallReturnsAndTheOtherEndSeesTheLinkClosed) {
    const struct {
        const char* wait;
        std::function<bool(testsupport::LoopbackSockets&)> returned; // whether the call came back
    } cases[] = {
        {"a read", [](testsupport::LoopbackSockets& pair) { return pair.receive(End::Client, 1).isEmpty(); }},
        {"a poll",
         [](testsupport::LoopbackSockets& pair) { return pair.waitUntilReadable(End::Client, 10000); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wait);
        testsupport::LoopbackSockets pair;
        ASSERT_TRUE(pair.connected());
        const platform::TcpLink link = platform::TcpLink::find(pair.clientPort(), pair.serverPort());
        ASSERT_TRUE(link.isValid());
        auto waiting = std::async(std::launch::async, [&] { return c.returned(pair); });
        EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
        link.cut();
        ASSERT_EQ(waiting.wait_for(std::chrono::seconds(5)), std::future_status::ready);
        EXPECT_TRUE(waiting.get());
        EXPECT_EQ(pair.receive(End::Server, 1), QByteArray()); // the server's end sees the link closed
    }
}

} // namespace
