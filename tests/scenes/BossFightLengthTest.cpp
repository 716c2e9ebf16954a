#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/BossFightFixture.h"

namespace {
// How long the programmatic pilot (no stat points, shooting when loaded, dodging) takes
// over each boss on each difficulty: the figures the bosses' values are tuned by. They
// are written to the test's properties and printed, one line per boss beaten.
class BossFightLengthTest : public BossFightFixture {};

TEST_F(BossFightLengthTest, ThePilotsFightLengthsByDifficulty) {
    for (int difficulty = 0; difficulty <= 3; ++difficulty) {
        Random::Seed(20261223);
        StartThreeBossRun(difficulty);
        UntilPlay();
        FlyUntil([&] { return Game().sceneComplete; }, 1200);
        const auto& names = Sequencing().bossesKilled;
        const auto& seconds = Sequencing().bossFightSeconds;
        ASSERT_FALSE(names.empty()) << "the pilot beats the first boss on difficulty " << difficulty;
        for (std::size_t i = 0; i < names.size(); ++i) {
            char line[96];
            std::snprintf(line, sizeof line, "%.1f", seconds[i]);
            RecordProperty("d" + std::to_string(difficulty) + " " + names[i], line);
            std::printf("difficulty %d: %s beaten in %s s\n", difficulty, names[i].c_str(), line);
        }
        if (Bosses* boss = Sequencing().CurrentBoss())
            std::printf("difficulty %d: the pilot fell to %s at %.0f%% of its health\n", difficulty,
                        boss->gameObject->Name().c_str(), boss->CurrentHealth() / boss->MaxHealth() * 100);
    }
}
}  // namespace
