#include "tests/common/FreshProcessState.h"

#include <utility>

namespace testsupport {

FreshProcessState::FreshProcessState(Resets resets) : resets_(std::move(resets)) {}

void FreshProcessState::OnTestStart(const ::testing::TestInfo&) {
    for (const auto& reset : resets_)
        reset();
}

} // namespace testsupport
