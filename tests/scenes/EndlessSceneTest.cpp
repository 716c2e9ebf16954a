/*
 * Runs the play scene in endless mode and checks that the boss list starts over after its sixth
 * boss, with the returning bosses reset. The tests strike bosses down directly through TakeDamage
 * instead of flying well enough to win. StartRun stores the choices and loads the scene, and
 * BeatNextBoss then steps through the list, so how often it is called decides which boss comes
 * next. The bosses of round two are the same objects as in round one, which is why leftovers of
 * the first fight matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bosses/BossController.h"
#include "bosses/Bosses.h"
#include "bosses/CloakDevice.h"
#include "bosses/MindBender.h"
#include "bosses/PropellerMan.h"
#include "frontend/GameUI.h"
#include "game/Endless.h"
#include "game/GameController.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "player/LazerGun.h"
#include "player/Player.h"
#include "progression/StoredKeys.h"
#include "support/SceneFixture.h"

namespace {
// Endless runs: the home page's "EndlessMode" choice plays the boss list round and round.
class EndlessSceneTest : public SceneFixture {
protected:
    // The choices are stored before the load so that the scene starts with them; a second call in
    // the same test starts another run.
    void StartRun(int endless, int difficulty = 1) {
        settings->SetInt(StoredKeys::GameDifficulty, difficulty);
        settings->SetString(StoredKeys::PlayerName, "Ada");
        settings->SetInt(StoredKeys::EndlessMode, endless);
        Load("MainNewSet");
    }
    GameController& Game() { return *GameController::instance; }
    BossController& Sequencing() { return *BossController::instance; }
    // Waits for the next boss, lets it fight a few seconds, then strikes it down.
    Bosses* BeatNextBoss() {
        // Gives back null when no boss arrives within 120 s, which callers can test before using
        // the result.
        if (!RunUntil([&] { return Sequencing().CurrentBoss() != nullptr; }, 120)) return nullptr;
        Bosses* boss = Sequencing().CurrentBoss();
        Seconds(4);
        // Both guards are lifted so that the blow below counts whatever state the boss is in.
        boss->isImmune = false;
        boss->bossRequiresImmunityCheck = false;
        // One more than the remaining health makes the blow deadly: a boss with 40 left is hit for
        // 41.
        boss->TakeDamage(boss->CurrentHealth() + 1);
        Frames(1);
        return boss;
    }
};

TEST_F(EndlessSceneTest, TheEndlessChoicePlaysWithoutTheCampaignAndAnyOtherValueFallsBackToIt) {
    StartRun(1);
    Frames(2);
    EXPECT_FALSE(Game().campaignMode);
    EXPECT_NE(engine->FindObjectOfType<Endless>(true), nullptr);
    EXPECT_EQ(Game().ui->gameModeText->text, "Endless");

    Log::StopCapture();
    Log::StartCapture();
    // 7 has no mode of its own, so the run must fall back to the campaign and log the value it was
    // given.
    StartRun(7);
    Frames(2);
    EXPECT_TRUE(Game().campaignMode);
    EXPECT_TRUE(Log::Contains("Unknown EndlessMode 7"));
    EXPECT_EQ(engine->FindObjectOfType<Endless>(true), nullptr);
}

// Between bosses the endless sky is empty; during a boss stage mines drift in, since the
// Mindbender can be hurt only through the mines it turns.
TEST_F(EndlessSceneTest, MinesComeOnlyWhileABossIsInPlaySoTheMindbenderCanBeBeaten) {
    StartRun(1);
    ASSERT_TRUE(RunUntil([&] { return Game().playerReady; }, 10));
    Game().player->isImmune = true;
    // Counts hazards with x strictly between -15 and 15, so one waiting at x 20 is left out.
    auto liveMines = [&] {
        std::vector<GameObject*> found;
        engine->FindAllWithTag("Hazard", found);
        int n = 0;
        for (GameObject* o : found) n += o->transform.Position().x < 15 && o->transform.Position().x > -15;
        return n;
    };
    Seconds(30);
    EXPECT_EQ(liveMines(), 0) << "a plain endless stage";
    auto& list = Sequencing().bossList;
    // Moves the last entry to the front and keeps the others in order: A, B, C becomes C, A, B. It
    // has to happen before the next boss is taken from the list.
    std::rotate(list.begin(), list.end() - 1, list.end());  // the Mindbender first
    ASSERT_TRUE(RunUntil([&] { return Sequencing().CurrentBoss() != nullptr; }, 60));
    auto* wizard = Sequencing().CurrentBoss()->GetComponent<MindBender>();
    ASSERT_NE(wizard, nullptr);
    Seconds(8);
    EXPECT_GT(liveMines(), 0);
}

TEST_F(EndlessSceneTest, PastTheLastBossTheListBeginsAgainWithEachBossAsItFirstCame) {
    StartRun(1);
    ASSERT_TRUE(RunUntil([&] { return Game().playerReady; }, 10));
    Game().player->isImmune = true;
    std::vector<std::string> order;
    float hazelHealth = 0;
    for (int i = 0; i < 6; ++i) {
        Bosses* boss = BeatNextBoss();
        ASSERT_NE(boss, nullptr) << "boss " << i;
        order.push_back(boss->gameObject->Name());
        // Her health in round one is kept as the yardstick for her return, where a scaled or
        // leftover value would show.
        if (i == 0) hazelHealth = boss->MaxHealth();
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Miss Hazel", "Rolf", "Cpt. Quill", "The Blimp", "TRex",
                                               "Mindbender"}));
    EXPECT_FALSE(Game().levelComplete) << "an endless run never ends by itself";

    // Round two.
    ASSERT_TRUE(RunUntil([&] { return Sequencing().CurrentBoss() != nullptr; }, 120));
    Bosses* hazel = Sequencing().CurrentBoss();
    EXPECT_EQ(hazel->gameObject->Name(), "Miss Hazel");
    EXPECT_FALSE(hazel->IsDead());
    EXPECT_FLOAT_EQ(hazel->MaxHealth(), hazelHealth);
    EXPECT_FLOAT_EQ(hazel->CurrentHealth(), hazel->MaxHealth());
    EXPECT_EQ(hazel->phase, 0);
    EXPECT_FALSE(hazel->HasEnraged());
    EXPECT_FALSE(Game().finalBoss) << "the sky and the loot know she is not the last";
    for (const Ref<Collider>& c : hazel->colliders) EXPECT_TRUE(c->Enabled());
    // Ten seconds give anything still pending from her first defeat time to switch her off or kill
    // her.
    Seconds(10);
    EXPECT_TRUE(hazel->gameObject->ActiveSelf()) << "she stays to fight";
    EXPECT_FALSE(hazel->IsDead());
    EXPECT_LT(hazel->CurrentHealth(), hazel->MaxHealth() + 1);
    BeatNextBoss();
    // Six from the first round plus Miss Hazel again makes seven, so kills add up across rounds.
    ASSERT_EQ(Sequencing().bossesKilled.size(), 7u);
    EXPECT_EQ(Sequencing().bossesKilled.back(), "Miss Hazel");
}

TEST_F(EndlessSceneTest, ACloakedCaptainAndAWarpingWizardComeBackCalm) {
    StartRun(1, 3);
    ASSERT_TRUE(RunUntil([&] { return Game().playerReady; }, 10));
    Game().player->isImmune = true;
    // Two wins, over Miss Hazel and Rolf, bring up Cpt. Quill as the third boss.
    BeatNextBoss();
    BeatNextBoss();
    // Cpt. Quill on Brutal: wounded into cloaking, enraged, then beaten.
    ASSERT_TRUE(RunUntil([&] { return Sequencing().CurrentBoss() != nullptr; }, 120));
    auto* quill = Sequencing().CurrentBoss()->GetComponent<PropellerMan>();
    ASSERT_NE(quill, nullptr);
    // Read before he is hurt, so it holds his calm speed for the comparison in round two.
    const float quillSpeed = quill->moveSpeed;
    quill->isImmune = false;
    quill->bossRequiresImmunityCheck = false;
    ASSERT_TRUE(RunUntil([&] { return quill->targetAcquired; }, 20));
    // A blow of nine tenths leaves him alive but badly hurt: of 200 health, 180 goes and 20 stays.
    quill->TakeDamage(quill->MaxHealth() * 0.9f);
    Seconds(12);
    // The guards are lifted again, since the fight has run for 12 s and may have raised them in
    // the meantime.
    quill->bossRequiresImmunityCheck = false;
    quill->isImmune = false;
    quill->TakeDamage(quill->CurrentHealth() + 1);
    // The Blimp and TRex go down here, which leaves the Mindbender as the sixth.
    BeatNextBoss();
    BeatNextBoss();
    // The Mindbender into its second phase and its warp, then beaten.
    ASSERT_TRUE(RunUntil([&] { return Sequencing().CurrentBoss() != nullptr; }, 120));
    auto* wizard = Sequencing().CurrentBoss()->GetComponent<MindBender>();
    ASSERT_NE(wizard, nullptr);
    const float wizardHealth = wizard->MaxHealth();
    ASSERT_TRUE(RunUntil([&] { return wizard->inPosition; }, 10));
    wizard->TakeDamage(wizard->MaxHealth() * 0.85f);
    ASSERT_TRUE(RunUntil([&] { return wizard->teleported; }, 15));
    Seconds(6);
    // These two make sure the warp really has changed the scroll speed and disabled the gun;
    // otherwise the checks after the defeat would prove nothing.
    ASSERT_LT(Game().scrollSpeed, -4.5f);
    ASSERT_TRUE(Game().player->lazerGun->weaponDisabled);
    wizard->TakeDamage(wizard->CurrentHealth() + 1);
    // No frame runs between the deadly blow and this check, so the scroll speed and the gun must
    // be restored within TakeDamage itself.
    EXPECT_FLOAT_EQ(Game().scrollSpeed, -4);
    EXPECT_FALSE(Game().player->lazerGun->weaponDisabled);

    // Round two.
    BeatNextBoss();
    BeatNextBoss();
    ASSERT_TRUE(RunUntil([&] { return Sequencing().CurrentBoss() != nullptr; }, 120));
    // Comparing pointers shows that the very object beaten in round one is back, so his speed,
    // cloak and face colours had to be put back.
    ASSERT_EQ(Sequencing().CurrentBoss(), quill);
    EXPECT_FLOAT_EQ(quill->moveSpeed, quillSpeed) << "calm again";
    EXPECT_FALSE(quill->GetComponent<CloakDevice>()->enabled);
    for (SpriteRenderer* s : quill->face) EXPECT_EQ(s->color, Color::White());
    quill->isImmune = false;
    quill->bossRequiresImmunityCheck = false;
    quill->TakeDamage(quill->CurrentHealth() + 1);
    BeatNextBoss();
    BeatNextBoss();
    ASSERT_TRUE(RunUntil([&] { return Sequencing().CurrentBoss() != nullptr; }, 120));
    ASSERT_EQ(Sequencing().CurrentBoss(), wizard);
    EXPECT_FLOAT_EQ(wizard->MaxHealth(), wizardHealth) << "no second life carried over";
    EXPECT_FALSE(wizard->SecondPhase());
    EXPECT_FALSE(wizard->teleported);
    EXPECT_TRUE(wizard->grow);
    // Checked as soon as the boss appears, because the scale is small only at the start of its
    // growth.
    EXPECT_LT(wizard->transform().LocalScale().x, 0.2f) << "it grows in again";
    EXPECT_TRUE(Game().finalBoss);
    ASSERT_TRUE(RunUntil([&] { return wizard->inPosition; }, 10));
    // The expected place mirrors the teleport target: a target x of -7 would mean a start at 7.
    EXPECT_NEAR(wizard->transform().Position().x, -wizard->teleportLocation.x, 1e-3) << "on the right again";
}
}  // namespace
