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
        {std::string("\xff\xfe\xfd") + "Bad", "Bad"},
        {"Tab\tBell\a", "TabBell"},
        {"Zo\xc3\xab", "Zo\xc3\xab"},  // UTF-8 kept whole
        {std::string("\xe2\x9c\x88\xef\xb8\x8f") + "Pilot",
         std::string("\xe2\x9c\x88\xef\xb8\x8f") + "Pilot"},     // emoji and its variation selector
        {"\xc3", ""},                                            // a cut-off sequence
        {"\xc0\xaf", ""},                                        // overlong
        {std::string("A\xe0\x80\xaf") + "B", "AB"},              // three-byte overlong
        {std::string("A\xf0\x80\x80\xaf") + "B", "AB"},          // four-byte overlong
        {std::string("A\xed\xa0\x80\xed\xb0\x80") + "B", "AB"},  // UTF-16 surrogates
        {std::string("A\xf4\x90\x80\x80") + "B", "AB"},          // past U+10FFFF
        {std::string("A\xf8\x88\x80\x80\x80") + "B", "AB"},      // five-byte form
        {std::string("A\xc2\x85\xc2\x9b") + "B", "AB"},          // C1 controls
        {std::string("A\x7f") + "B", "AB"},                      // DEL
        {"\xc2\xa0\xc2\xa0\xc2\xa0", ""},                        // only no-break spaces
        {std::string("\xe3\x80\x80\xe2\x80\x83") + "Ace" + "\xc2\xa0", "Ace"},  // wide spaces trimmed
        {std::string("Ace\xc2\xa0") + "Bolt", "Ace Bolt"},                      // made a plain space
        {"\xe2\x80\x8b\xef\xbb\xbf\xe2\x81\xa0", ""},                           // only invisible marks
        {"\xe2\x80\x8d\xef\xb8\x8f", ""},                                       // a joiner and selector alone
        {std::string("Ace\xe2\x80\xae") + "tloB", "AcetloB"},                   // no text-turning marks
        {"\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x9a\x80",
         "\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x9a\x80"},                     // joined emoji kept
        {"\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},                             // U+10FFFF is a code point
        {std::string(20, ' ') + std::string(20, 'y'), std::string(16, 'y')},  // counted after the trim
        {std::string(15, 'z') + " qq", std::string(15, 'z')},                 // no space left at a cut
        {std::string(20, '\xe5') + "x", "x"},
    };
    Log::SetEcho(false);
    for (const auto& c : cases) EXPECT_EQ(PlayerName::Clean(c.raw), c.clean) << c.raw;
    Log::StartCapture();
    PlayerName::Clean("Ada");
    EXPECT_TRUE(Log::Captured().empty()) << "a good name is not logged";
    PlayerName::Clean(std::string(40, 'x'));
    EXPECT_TRUE(Log::Contains("Player name adjusted"));
    Log::StopCapture();
    Log::SetEcho(true);
}
}  // namespace
