/*
 * Plays the loaded play scene in a window and checks both game state and the pixels it draws.
 * StartRun stores the difficulty, name and weight first, because the run is set up from them, then
 * loads the scene and waits until play has begun. Each test then steps frame by frame, saves a
 * screenshot and captures the picture.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/GameController.h"
#include "game/ObjectPooler.h"
#include "game/PlayMode.h"
#include "hazards/FlyingBomb.h"
#include "hazards/StormController.h"
#include "hazards/StormStrike.h"
#include "player/Inventory.h"
#include "player/LazerGun.h"
#include "player/Player.h"
#include "progression/StoredKeys.h"
#include "scenes/HazardTemplates.h"
#include "support/WindowFixture.h"

namespace {
// Screenshots of play in a real window (kept in the test temp folder for a look).
class GameplayWindowTest : public WindowFixture {
protected:
    void StartRun(float playerWeight) {
        settings->SetInt(StoredKeys::GameDifficulty, 1);
        settings->SetString(StoredKeys::PlayerName, "Ada");
        settings->SetFloat(StoredKeys::PlayerWeight, playerWeight);
        Load("MainNewSet");
        ASSERT_TRUE(RunUntil([] { return GameController::instance->playerReady; }, 10));
    }
    Player& Pilot() { return *GameController::instance->player; }
};

TEST_F(GameplayWindowTest, ThePlayerFliesWithItsGunRaised) {
    StartRun(0.75f);
    LazerGun* gun = Pilot().GetComponentInChildren<LazerGun>(true);
    ASSERT_NE(gun, nullptr);
    for (int i = 0; i < 60; ++i) {
        if (i % 40 == 0) FrameWithTap({640, 360});
        // Taps fall on frames 0 and 40, shots on 5, 25 and 45, so a shot never shares its pass
        // with a tap.
        if (i % 20 == 5) gun->Fire();
        Frames(1);
    }
    EXPECT_TRUE(gun->weaponUp);
    EXPECT_FALSE(Pilot().IsDead());
    window->SaveScreenshot(::testing::TempDir() + "skybolt_player.png");
    const auto px = Capture();
    // The bolts are bright cyan.
    int cyan = 0;
    // Red sits in bits 16 to 23, green in 8 to 15, blue in 0 to 7. The comparison counts as one or
    // zero, so the sum is the number of matching pixels.
    for (std::uint32_t p : px)
        cyan += ((p >> 16) & 0xFF) < 120 && ((p >> 8) & 0xFF) > 200 && (p & 0xFF) > 220;
    EXPECT_GT(cyan, 30);
}

TEST_F(GameplayWindowTest, MinesABombAStormStrikeAndAFilledSlot) {
    StartRun(0);  // the pilot hangs still, so the hazards are the picture
    Pilot().isImmune = true;
    PlayMode* flow = engine->FindObjectOfType<PlayMode>(true);
    while (flow->CurrentStage() < 5) flow->NextStage();
    flow->storms->CallStorm(9);
    engine->FindObjectOfType<Inventory>(true)->Loot(HazardTemplates::HealthPotion());
    // Until a strike flashes while a bomb is on screen; some bomb dives on the way.
    bool dived = false, striking = false, bombInView = false;
    // The limit is 3,600 frames. A dive is remembered once seen, while strike and bomb must
    // coincide in the same frame.
    for (int i = 0; i < 60 * 60 && !(striking && bombInView && dived); ++i) {
        Frames(1);
        bombInView = false;
        for (GameObject* o : *ObjectPooler::instance->PoolObjects("FlyingBomb")) {
            // The pool also lists copies that are not in play.
            if (!o->ActiveSelf()) continue;
            dived = dived || o->GetComponent<FlyingBomb>()->diving;
            bombInView = bombInView || std::abs(o->transform.Position().x) < 12;
        }
        striking = engine->FindObjectOfType<StormStrike>() != nullptr;
    }
    EXPECT_TRUE(dived) << "a bomb dives at the pilot";
    EXPECT_TRUE(striking && bombInView) << "a storm strike shows with a bomb in view";
    window->SaveScreenshot(::testing::TempDir() + "skybolt_hazards.png");
    const auto px = Capture();
    EXPECT_EQ(px.size(), static_cast<std::size_t>(width * height));
}
}  // namespace
