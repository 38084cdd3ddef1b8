// platform::TcpLink on Linux counts the bytes its link carries each way (the system's TCP_INFO).
#include "platform/TcpLink.h"
#include "tests/common/LoopbackSockets.h"

#include <gtest/gtest.h>

namespace {

using End = testsupport::LoopbackSockets::End;

TEST(TcpLink, CountsTheBytesSentAndAcknowledgedAndTheBytesReceived) {
    testsupport::LoopbackSockets pair;
    ASSERT_TRUE(pair.connected());
    const platform::TcpLink link = platform::TcpLink::find(pair.clientPort(), pair.serverPort());
    ASSERT_TRUE(link.isValid());

    const platform::TcpLink::Traffic before = link.traffic();
    ASSERT_TRUE(pair.send(End::Client, QByteArray(3000, 'r')));
    ASSERT_EQ(pair.receive(End::Server, 3000).size(), 3000);
    ASSERT_TRUE(pair.send(End::Server, "answer"));
    ASSERT_EQ(pair.receive(End::Client, 6).size(), 6);
    const platform::TcpLink::Traffic after = link.traffic();
    EXPECT_EQ(after.sent - before.sent, 3000);
    EXPECT_EQ(after.received - before.received, 6);
}

} // namespace
