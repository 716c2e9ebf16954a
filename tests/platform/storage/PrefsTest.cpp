/*
 * Checks that the static preference calls go to the settings store of the current engine, or to
 * one made on demand when the engine has none.
 */
#include <gtest/gtest.h>

#include "platform/storage/Prefs.h"
#include "platform/storage/SettingsStore.h"
#include "support/EngineFixture.h"

namespace {
class PrefsTest : public EngineFixture {};

TEST_F(PrefsTest, ReadsAndWritesTheCurrentEnginesStore) {
    SettingsStore store;
    engine->SetSettings(&store);
    store.SetInt("GameDifficulty", 2);

    EXPECT_EQ(Prefs::GetInt("GameDifficulty", 0), 2);
    EXPECT_TRUE(Prefs::SetFloat("MusicVolume", 0.5f));
    EXPECT_TRUE(Prefs::SetString("PlayerName", "Ace"));
    EXPECT_EQ(store.GetFloat("MusicVolume"), 0.5f);
    EXPECT_EQ(store.GetString("PlayerName"), "Ace");
    EXPECT_TRUE(Prefs::DeleteKey("GameDifficulty"));
    EXPECT_FALSE(store.HasKey("GameDifficulty"));
    EXPECT_EQ(&Prefs::Store(), &store);
    // `store` is destroyed before the fixture's engine, so the engine has to let go of it first.
    engine->SetSettings(nullptr);
}

TEST_F(PrefsTest, WithoutAStoreEachEngineStartsEmpty) {
    ASSERT_EQ(engine->Settings(), nullptr);
    EXPECT_TRUE(Prefs::SetInt("AdCounter", 3));
    EXPECT_EQ(Prefs::GetInt("AdCounter"), 3);
    EXPECT_NE(engine->Settings(), nullptr);

    // Destroyed before its successor is built, so the two engines never exist together.
    engine.reset();
    engine = std::make_unique<StandardEngine>();
    EXPECT_FALSE(Prefs::HasKey("AdCounter"));
}
}  // namespace
