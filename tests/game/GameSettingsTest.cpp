/*
 * Creates GameSettings from a stored difficulty and checks the boss health, damage and boss speed
 * multipliers that result, including for a missing or unknown value. Make writes the difficulty to
 * the settings store before the component is built, so the component finds it there when it
 * starts.
 */
#include "game/GameSettings.h"

#include <gtest/gtest.h>

#include "progression/StoredKeys.h"
#include "support/SceneFixture.h"

namespace {
class GameSettingsTest : public SceneFixture {
protected:
    // With store false nothing is written and the difficulty argument is ignored.
    GameSettings* Make(int difficulty, bool store = true) {
        if (store) settings->SetInt(StoredKeys::GameDifficulty, difficulty);
        GameSettings* s = nullptr;
        engine->Build([&] { s = engine->CreateObject("Settings")->AddComponent<GameSettings>(); });
        return s;
    }
};

TEST_F(GameSettingsTest, MultipliersFollowTheDifficultyTable) {
    const struct {
        int difficulty;
        // The moon column is damage times 1.1, for example 1.25 * 1.1 = 1.375.
        float health, damage, speed, moon;
    } rows[] = {{0, 0.25f, 0.5f, 0.75f, 0.55f},
                {1, 1, 1, 1, 1.1f},
                {2, 1.25f, 1.25f, 1.25f, 1.375f},
                {3, 1.5f, 1.5f, 1.25f, 1.65f}};
    for (const auto& r : rows) {
        // The old engine is torn down before its successor is constructed, so the two never exist
        // together.
        engine.reset();
        engine = std::make_unique<StandardEngine>();
        engine->SetSettings(settings.get());
        GameSettings* s = Make(r.difficulty);
        EXPECT_FLOAT_EQ(s->BossHealthMultiplyer(), r.health);
        EXPECT_FLOAT_EQ(s->DamageMultiplyer(), r.damage);
        EXPECT_FLOAT_EQ(s->BossMoveSpeed(), r.speed);
        // Called twice on purpose: a second raise in the first row would give 0.605 instead of
        // 0.55.
        s->FullMoonValues();
        s->FullMoonValues();
        EXPECT_FLOAT_EQ(s->DamageMultiplyer(), r.moon) << "raised once";
        s->RevertFullMoon();
        s->RevertFullMoon();
        EXPECT_FLOAT_EQ(s->DamageMultiplyer(), r.damage);
    }
}

TEST_F(GameSettingsTest, NoStoredDifficultyMeansEasy) {
    GameSettings* s = Make(0, false);
    EXPECT_EQ(s->GetDifficultyValue(), 0);
    EXPECT_FLOAT_EQ(s->DamageMultiplyer(), 0.5f);
}

TEST_F(GameSettingsTest, AnUnknownDifficultyPlaysWithNormalsMultipliersAfterALogLine) {
    for (int difficulty : {9, -1}) {
        // Removes the instance left by the previous pass, and the frame after it lets the removal
        // finish before the next is made.
        if (GameSettings::instance) engine->Destroy(GameSettings::instance->gameObject);
        Frames(1);
        GameSettings* s = Make(difficulty);
        EXPECT_EQ(s->GetDifficultyValue(), difficulty) << "the stored value is kept as it is";
        EXPECT_FLOAT_EQ(s->DamageMultiplyer(), 1);
        EXPECT_FLOAT_EQ(s->BossHealthMultiplyer(), 1);
        EXPECT_FLOAT_EQ(s->BossMoveSpeed(), 1);
        EXPECT_FLOAT_EQ(s->originalDmgValue, 1);
        EXPECT_TRUE(Log::Contains("Unknown difficulty " + std::to_string(difficulty)));
    }
}
}  // namespace
