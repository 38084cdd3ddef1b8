#include "platform/NetworkFileSystem.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A file in the local temporary folder, there or not yet, is on no network file system.
TEST(NetworkFileSystem, TheLocalDiskIsNotANetworkOne) {
    QTemporaryDir local;
    ASSERT_TRUE(local.isValid());
    EXPECT_FALSE(platform::isOnNetworkFileSystem(local.path()));
    EXPECT_FALSE(platform::isOnNetworkFileSystem(local.filePath(QStringLiteral("not/yet/exam.db"))));
}

} // namespace
