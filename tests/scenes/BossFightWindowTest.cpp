#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "bosses/BossController.h"
#include "bosses/Bosses.h"
#include "bosses/Crosshair.h"
#include "bosses/MindBender.h"
#include "game/GameController.h"
#include "game/PlayMode.h"
#include "platform/anim/Animator.h"
#include "player/Player.h"
#include "progression/StoredKeys.h"
#include "support/Pilot.h"
#include "support/WindowFixture.h"

namespace {
// Each boss of this set mid-fight in a real window, played by the pilot; the screenshots
// stay in the test temp folder for a look.
class BossFightWindowTest : public WindowFixture {
protected:
    void Fight(const std::string& name, int difficulty, double seconds) {
        settings->SetInt(StoredKeys::GameDifficulty, difficulty);
        settings->SetString(StoredKeys::PlayerName, "Ada");
        Load("MainNewSet");
        auto& list = BossController::instance->bossList;
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const Ref<Bosses>& b) { return b->gameObject->Name() == name; });
        ASSERT_NE(it, list.end());
        // First in the list; the Mindbender alone, so it is the final boss it is in the campaign.
        if (name == "Mindbender")
            list = {*it};
        else
            std::rotate(list.begin(), it, list.end());
        pilot = std::make_unique<FightPilot>(*engine);
        engine->AddEventSource(pilot.get());
        ASSERT_TRUE(RunUntil([] { return GameController::instance->playerReady; }, 10));
        GameController::instance->player->isImmune = true;  // a picture of the fight, not of the end
        before = Capture();
        engine->FindObjectOfType<PlayMode>()->NextStage();
        Seconds(seconds);
        ASSERT_NE(BossController::instance->CurrentBoss(), nullptr);
    }
    void TearDown() override {
        if (pilot) engine->RemoveEventSource(pilot.get());
        WindowFixture::TearDown();
    }
    // The boss is drawn where it stands, and its health panel is down.
    void ExpectBossDrawn(const char* file) {
        window->SaveScreenshot(::testing::TempDir() + file);
        Bosses* boss = BossController::instance->CurrentBoss();
        const auto px = Capture();
        const Vector3 at = boss->transform().Position();
        // World (x, y) to window fractions: the view is 28.4 x 16 units around the origin.
        const double fx = (at.x + 14.2) / 28.4, fy = (8 - at.y) / 16;
        EXPECT_GT(Changed(before, px, std::max(0.0, fx - 0.05), std::max(0.0, fy - 0.08),
                          std::min(1.0, fx + 0.05), std::min(1.0, fy + 0.08)),
                  0.3)
            << "the boss is drawn";
        EXPECT_GT(Changed(before, px, 0.3, 0.0, 0.7, 0.12), 0.05) << "its health panel is down";
    }
    std::unique_ptr<FightPilot> pilot;
    std::vector<std::uint32_t> before;
};

TEST_F(BossFightWindowTest, CptQuillMidFight) {
    Fight("Cpt. Quill", 1, 12);
    ExpectBossDrawn("skybolt_cpt_quill.png");
}

TEST_F(BossFightWindowTest, TheBlimpMidFightWithItsSight) {
    Fight("The Blimp", 1, 14);
    ASSERT_NE(engine->FindObjectOfType<Crosshair>(), nullptr);
    ExpectBossDrawn("skybolt_the_blimp.png");
}

TEST_F(BossFightWindowTest, TheMindbenderUnderTheRedSkyOfTheFinalFight) {
    Fight("Mindbender", 2, 40);
    ASSERT_TRUE(GameController::instance->finalBoss);
    ExpectBossDrawn("skybolt_mindbender.png");
    // The sky behind the top left is red now: more red than blue.
    const auto px = Capture();
    const std::uint32_t p = px[static_cast<std::size_t>(height / 5 * width + width / 3)];
    EXPECT_GT((p >> 16) & 0xFF, p & 0xFF) << "red sky";
}

TEST_F(BossFightWindowTest, TheMindbenderInItsSecondPhaseAfterTheTeleport) {
    Fight("Mindbender", 2, 6);
    auto* wizard = BossController::instance->CurrentBoss()->GetComponent<MindBender>();
    ASSERT_TRUE(RunUntil([&] { return wizard->inPosition; }, 10));
    wizard->TakeDamage(wizard->MaxHealth() * 0.85f);
    ASSERT_TRUE(RunUntil([&] { return wizard->teleported; }, 12));
    Seconds(5);
    ExpectBossDrawn("skybolt_mindbender_phase_two.png");
}
}  // namespace
