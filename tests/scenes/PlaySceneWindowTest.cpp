/*
 * Captures the play scene twice, two seconds apart, to show that the world moves while the stage
 * text stays readable.
 */
#include <gtest/gtest.h>

#include "progression/StoredKeys.h"
#include "support/WindowFixture.h"

namespace {
class PlaySceneWindowTest : public WindowFixture {};

TEST_F(PlaySceneWindowTest, TheHudShowsAndTheSceneryScrolls) {
    settings->SetInt(StoredKeys::GameDifficulty, 1);
    Load("MainNewSet");
    Seconds(9);  // the countdown is over and the stage clock runs
    const auto first = Capture();
    ASSERT_EQ(first.size(), static_cast<std::size_t>(width * height));
    window->SaveScreenshot(::testing::TempDir() + "skybolt_play_scene.png");

    EXPECT_GT(StageTextPixels(first), 200);

    Seconds(2);
    const auto later = Capture();
    // Compares the full width but only the band from 15% to 75% of the height, where over 1% must
    // differ.
    EXPECT_GT(Changed(first, later, 0.0, 0.15, 1.0, 0.75), 0.01) << "clouds and hazards moved";
    EXPECT_GT(StageTextPixels(later), 200) << "the HUD stays put while the world moves (and shakes)";
}
}  // namespace
