#pragma once

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace testsupport {

// Before every test, puts the program-wide state that a test may leave behind back to how a fresh
// run starts, with the resets that the program's main() gives for the layers it links (the pending
// record of FormSql, the remembered filter of the open-file dialog; see tests/common/main/), so that
// no test depends on the order in which the tests run. runTests installs it.
class FreshProcessState : public ::testing::EmptyTestEventListener {
public:
    using Resets = std::vector<std::function<void()>>;

    explicit FreshProcessState(Resets resets);
    void OnTestStart(const ::testing::TestInfo& test) override;

private:
    Resets resets_;
};

} // namespace testsupport
