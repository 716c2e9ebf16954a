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
    const auto j = nlohmann::ordered_json::parse(r.ToJson());
    EXPECT_EQ(j.begin().key(), "scene");
    EXPECT_EQ(j["frames"], 601);
    EXPECT_EQ(j["stageStarts"][1], 45);
    EXPECT_EQ(j["paused"], false);
    EXPECT_EQ(j.size(), 5u);
}
}  // namespace
