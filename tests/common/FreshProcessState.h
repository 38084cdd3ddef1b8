#pragma once

#include <gtest/gtest.h>

namespace testsupport {

// Before every test, puts the program-wide state that a test may leave behind back to how a fresh
// run starts: the pending record of FormSql and the remembered filter of the open-file dialog.
// TestMain installs it, so that no test depends on the order in which the tests run.
class FreshProcessState : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo& test) override;
};

} // namespace testsupport
