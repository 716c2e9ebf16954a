/*
 * Checks the JSON that a Report writes by parsing it back: key order, replaced values, nested
 * lists of reports, and text that is not valid UTF-8.
 */
#include "platform/core/Report.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {
TEST(ReportTest, KeepsInsertionOrderAndReplacesRepeatedKeys) {
    Report r;
    r.Set("scene", "MainNewSet");
    r.Set("frames", 600);
    r.Set("time", 10.0);
    r.Set("paused", false);
    r.Set("stageStarts", std::vector<double>{0, 45});
    r.Set("frames", 601);
    // ordered_json keeps the keys as written; the plain json type sorts them, and "frames" would
    // come first whatever the Report did.
    const auto j = nlohmann::ordered_json::parse(r.ToJson());
    EXPECT_EQ(j.begin().key(), "scene");
    EXPECT_EQ(j["frames"], 601);
    EXPECT_EQ(j["stageStarts"][1], 45);
    EXPECT_EQ(j["paused"], false);
    // Six calls to Set with "frames" given twice leave five keys.
    EXPECT_EQ(j.size(), 5u);
}
}  // namespace

namespace {
TEST(ReportTest, AListOfReportsWritesAsAListOfObjects) {
    Report run;
    run.Set("outcome", "gameOver");
    Report fight;
    fight.Set("boss", "TRex");
    run.Set("fights", std::vector<Report>{fight});
    Report r;
    r.Set("runs", std::vector<Report>{run, run});
    const auto j = nlohmann::ordered_json::parse(r.ToJson());
    ASSERT_EQ(j["runs"].size(), 2u);
    EXPECT_EQ(j["runs"][1]["outcome"], "gameOver");
    EXPECT_EQ(j["runs"][0]["fights"][0]["boss"], "TRex");
}

TEST(ReportTest, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
    Report r;
    // 0xff and 0xfe cannot occur in UTF-8 and 0xc3 lacks its second byte, so three replacement
    // characters are expected. The literal is split because "Ace" would otherwise be read as more
    // hex digits of the escape.
    r.Set("storedName", std::string("\xff\xfe"
                                    "Ace\xc3"));
    const auto j = nlohmann::json::parse(r.ToJson());
    EXPECT_EQ(j["storedName"],
              "\xef\xbf\xbd\xef\xbf\xbd"
              "Ace\xef\xbf\xbd");
}
}  // namespace
