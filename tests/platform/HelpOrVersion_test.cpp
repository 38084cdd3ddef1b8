#include "platform/HelpOrVersion.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using platform::ProgramRequest;

TEST(HelpOrVersion, AskedForAnywhereAmongTheArguments) {
    const struct {
        std::vector<const char*> arguments; // after the program's name
        ProgramRequest request;
    } cases[] = {
        {{}, ProgramRequest::Run},
        {{"--help"}, ProgramRequest::Help},
        {{"-h"}, ProgramRequest::Help},
        {{"--version"}, ProgramRequest::Version},
        {{"-v"}, ProgramRequest::Version},
        {{"-platform", "offscreen", "--help"}, ProgramRequest::Help},
        {{"-platform", "offscreen"}, ProgramRequest::Run},
        {{"--version", "--help"}, ProgramRequest::Version}, // the first one counts
        {{"--helpme", "-version", "help", "-H"}, ProgramRequest::Run},
    };
    for (const auto& c : cases) {
        std::vector<const char*> argv{"program"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        EXPECT_EQ(platform::programRequest(int(argv.size()), argv.data()), c.request)
            << ::testing::PrintToString(c.arguments);
    }
}

} // namespace
