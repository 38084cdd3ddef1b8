// platform::TcpLink: one connection of this process found by its ports among the system's own sockets,
// and cut so that a call blocked on it returns.
#include "platform/TcpLink.h"
#include "tests/common/LoopbackSockets.h"

#include <chrono>
#include <future>
#include <gtest/gtest.h>

namespace {

using End = testsupport::LoopbackSockets::End;

TEST(TcpLink, FoundByItsPortsAndCutWhileACallWaitsOnIt) {
    testsupport::LoopbackSockets pair;
    ASSERT_TRUE(pair.connected());
    const int local = pair.clientPort();
    const int remote = pair.serverPort();

    EXPECT_FALSE(platform::TcpLink::find(remote, local + 1).isValid());
    EXPECT_FALSE(platform::TcpLink::find(local, remote + 1).isValid());
    EXPECT_FALSE(platform::TcpLink::find(0, remote).isValid());
    const platform::TcpLink link = platform::TcpLink::find(local, remote);
    ASSERT_TRUE(link.isValid());
    EXPECT_TRUE(platform::TcpLink::find(remote, local).isValid()); // the server's end, ports turned round

    ASSERT_TRUE(pair.send(End::Server, "answer"));
    ASSERT_EQ(pair.receive(End::Client, 6), "answer"); // finding the link leaves it working

    // The other end sends nothing more and stays open: the read waits until the link is cut.
    auto read = std::async(std::launch::async, [&] { return pair.receive(End::Client, 1); });
    EXPECT_EQ(read.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    link.cut();
    ASSERT_EQ(read.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(read.get(), QByteArray());
    EXPECT_EQ(pair.receive(End::Server, 1), QByteArray()); // the server's end sees the link closed too
}

} // namespace
