#include "progression/PlayerName.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace {
TEST(PlayerNameTest, StrangeNamesBecomeSaneOnes) {
    const struct {
        std::string raw;
        std::string clean;
    } cases[] = {
        {"Ada", "Ada"},
        {"  Ada  ", "Ada"},
        {std::string(5000, 'W'), std::string(16, 'W')},
        {"\xff\xfe\xfd" "Bad", "Bad"},
        {"Tab\tBell\a", "TabBell"},
        {"Zo\xc3\xab", "Zo\xc3\xab"},                                            // UTF-8 kept whole
        {"\xe2\x9c\x88\xef\xb8\x8f" "Pilot", "\xe2\x9c\x88\xef\xb8\x8f" "Pilot"},  // emoji and its variation selector
        {"\xc3", ""},                                                             // a cut-off sequence
        {"\xc0\xaf", ""},                                                         // overlong
    };
    Log::SetEcho(false);
    for (const auto& c : cases) EXPECT_EQ(PlayerName::Clean(c.raw), c.clean);
    Log::StartCapture();
    PlayerName::Clean("Ada");
    EXPECT_TRUE(Log::Captured().empty()) << "a good name is not logged";
    PlayerName::Clean(std::string(40, 'x'));
    EXPECT_TRUE(Log::Contains("Player name adjusted"));
    Log::StopCapture();
    Log::SetEcho(true);
}
}  // namespace
