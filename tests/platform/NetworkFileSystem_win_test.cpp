#include "platform/NetworkFileSystem.h"

#include <gtest/gtest.h>

namespace {

// A database on a Windows share keeps its rollback journal: a UNC path, with either separator, is a
// network one; a path on a local drive is not.
TEST(NetworkFileSystemOnWindows, UncPathsAreNetworkOnes) {
    const struct {
        const char* path;
        bool network;
    } cases[] = {
        {"\\\\server\\share\\Model\\exam.db", true},
        {"//server/share/Model/exam.db", true},
        {"C:\\Qinglan\\Model\\exam.db", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::isOnNetworkFileSystem(QString::fromLatin1(c.path)), c.network) << c.path;
}

} // namespace
