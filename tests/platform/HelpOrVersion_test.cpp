#include "platform/HelpOrVersion.h"

#include "tests/common/QStringPrinter.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using platform::ProgramRequest;

TEST(HelpOrVersion, AskedForAnywhereAmongTheArgumentsAndAnythingElseIsTheToolkitsOrUnknown) {
    const struct {
        std::vector<const char*> arguments; // after the program's name
        ProgramRequest request;
        const char* unknown = "";
    } cases[] = {
        {{}, ProgramRequest::Run},
        {{"--help"}, ProgramRequest::Help},
        {{"-h"}, ProgramRequest::Help},
        {{"--version"}, ProgramRequest::Version},
        {{"-v"}, ProgramRequest::Version},
        {{"-platform", "offscreen", "--help"}, ProgramRequest::Help},
        {{"--bogus", "--help"}, ProgramRequest::Help},
        {{"--version", "--help"}, ProgramRequest::Version}, // the first one counts
        {{"-platform", "offscreen"}, ProgramRequest::Run},
        {{"--platform", "offscreen", "-style=fusion", "-reverse", "-geometry", "800x600"},
         ProgramRequest::Run},
        {{"--bogus"}, ProgramRequest::Usage, "--bogus"},
        {{"-platform", "offscreen", "-H"}, ProgramRequest::Usage, "-H"},
        {{"--helpme", "-version"}, ProgramRequest::Usage, "--helpme"},
        {{"help"}, ProgramRequest::Usage, "help"},
        {{"-reverse=yes"}, ProgramRequest::Usage, "-reverse=yes"}, // a switch takes no value
        {{"-style"}, ProgramRequest::Usage, "-style"},             // nor is a value missing
    };
    for (const auto& c : cases) {
        std::vector<const char*> argv{"program"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        const platform::ProgramArguments answer = platform::programArguments(int(argv.size()), argv.data());
        EXPECT_EQ(answer.request, c.request) << ::testing::PrintToString(c.arguments);
        EXPECT_EQ(answer.unknown, QString::fromLatin1(c.unknown)) << ::testing::PrintToString(c.arguments);
    }
}

} // namespace
