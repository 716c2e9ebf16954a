/*
 * Plays three boss fights in a real window and judges the captured pixels: the boss's art must
 * change its part of the picture, and the panel at the top must hold enough red. Fight loads the
 * scene and brings on the named boss, PlayUntil flies and shoots until the wanted moment, and the
 * capture helpers then measure that moment. Fight has to come first, because the other steps use
 * the controller instances and the camera of the loaded scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "bosses/BigBird.h"
#include "bosses/BossController.h"
#include "bosses/CorkScrew.h"
#include "bosses/Speech.h"
#include "bosses/TRex.h"
#include "game/GameController.h"
#include "platform/anim/Animator.h"
#include "platform/render/Camera.h"
#include "player/LazerGun.h"
#include "player/Player.h"
#include "progression/StoredKeys.h"
#include "support/WindowFixture.h"

namespace {
// Each boss mid-fight in a real window, screenshots kept in the test temp folder for a look.
class BossWindowTest : public WindowFixture {
protected:
    Bosses* Fight(const char* name) {
        settings->SetInt(StoredKeys::GameDifficulty, 1);
        settings->SetString(StoredKeys::PlayerName, "Ada");
        Load("MainNewSet");
        EXPECT_TRUE(RunUntil([] { return GameController::instance->playerReady; }, 10));
        // An immune pilot outlives the waits below, so the picture does not depend on how well the
        // simple tapping flies.
        GameController::instance->player->isImmune = true;
        GameController::instance->repeatRate = 1e6f;  // a clear sky: the boss is the picture
        // Takes out the bosses queued ahead of the named one so that it is at the front when
        // SpawnBoss runs. A name that is not in the list empties it.
        auto& list = BossController::instance->bossList;
        while (!list.empty() && list.front()->gameObject->Name() != name) list.erase(list.begin());
        BossController::instance->SpawnBoss();
        return BossController::instance->CurrentBoss();
    }
    // Hovers about `height` (a tap whenever it sinks below) and shoots now and then until `ready` holds.
    void PlayUntil(const std::function<bool()>& ready, double limit, float height = 1) {
        Player* pilot = GameController::instance->player.Get();
        LazerGun* gun = pilot->GetComponent<LazerGun>();
        // The limit is in seconds of 60 iterations, so 0.5 gives 30. Running out of time simply
        // ends the loop, and callers check the outcome by what is drawn.
        for (int i = 0; i < static_cast<int>(limit * 60) && !ready(); ++i) {
            if (pilot->transform().Position().y < height && i % 12 == 0) {
                FrameWithTap({640, 360});
            } else {
                // Shots fall on iterations 7, 57, 107 and so on. These are odd, so they never meet
                // a tap, which needs a multiple of 12.
                if (i % 50 == 7) gun->Fire();
                Frames(1);
            }
        }
    }
    // Share of the boss's screen box that changes when its art is hidden: it is drawn.
    double BossDrawn(Bosses& boss, Vector2 halfSize) {
        const auto with = Capture();
        GameObject* look = boss.gameObject->FindChild("Look");
        look->SetActive(false);
        // The capture shows the change only after a frame has been drawn without the art; the
        // later frame brings the art back for whatever the caller measures next.
        Frames(1);
        const auto without = Capture();
        look->SetActive(true);
        Frames(1);
        Camera* cam = Camera::Main();
        const Vector3 at = boss.transform().Position();
        // Screen y grows downward, so the upper left world corner (minus x, plus y) gives the
        // smaller screen coordinates.
        const Vector3 lo = cam->WorldToScreenPoint(at + Vector3{-halfSize.x, halfSize.y, 0});
        const Vector3 hi = cam->WorldToScreenPoint(at + Vector3{halfSize.x, -halfSize.y, 0});
        // Keeps the box inside the picture, as fractions from 0 to 1, when the boss reaches past
        // an edge.
        auto clamp = [](double v) { return std::clamp(v, 0.0, 1.0); };
        return Changed(with, without, clamp(lo.x / width), clamp(lo.y / height), clamp(hi.x / width),
                       clamp(hi.y / height));
    }
    // Red fill pixels in the boss panel at the top centre.
    int HealthBarPixels() {
        const auto px = Capture();
        int red = 0;
        for (int y = static_cast<int>(height * 0.08); y < static_cast<int>(height * 0.22); ++y)
            for (int x = static_cast<int>(width * 0.28); x < static_cast<int>(width * 0.72); ++x) {
                const std::uint32_t p = px[static_cast<std::size_t>(y * width + x)];
                // Red sits in bits 16 to 23, green in 8 to 15 and blue in the lowest byte. A pixel
                // of 220, 60, 40 adds one; white adds nothing because its green and blue are too
                // high.
                red += ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) < 110 && (p & 0xFF) < 110;
            }
        return red;
    }
    void Shot(const std::string& name) {
        window->SaveScreenshot(::testing::TempDir() + "skybolt_boss_" + name + ".png");
    }
};

TEST_F(BossWindowTest, MissHazelHerGreetingAndHerHealthBarAreDrawn) {
    auto* bird = static_cast<BigBird*>(Fight("Miss Hazel"));
    ASSERT_TRUE(bird);
    PlayUntil([&] { return !bird->inTransition; }, 10, 4);
    PlayUntil(
        [&] { return bird->GetComponent<Speech>()->speechBubble->GetComponent<Animator>()->GetBool("Talk"); },
        4, 4);
    // A condition that never holds turns this into half a second more of flying after the talk
    // began.
    PlayUntil([] { return false; }, 0.5, 4);
    Shot("miss_hazel");
    EXPECT_GT(BossDrawn(*bird, {2.3f, 2}), 0.2);
    EXPECT_GT(HealthBarPixels(), 2000);
}

TEST_F(BossWindowTest, RolfAndHisHealthBarAreDrawnMidCharge) {
    auto* rolf = static_cast<CorkScrew*>(Fight("Rolf"));
    ASSERT_TRUE(rolf);
    PlayUntil([&] { return rolf->transform().Position().x < 6; }, 10, 3);
    Shot("rolf");
    EXPECT_GT(BossDrawn(*rolf, {2.1f, 1.3f}), 0.2);
    EXPECT_GT(HealthBarPixels(), 2000);
}

TEST_F(BossWindowTest, TRexAndItsHealthBarAreDrawnMidBite) {
    auto* rex = static_cast<TRex*>(Fight("TRex"));
    ASSERT_TRUE(rex);
    PlayUntil([&] { return rex->inPosition; }, 20);
    PlayUntil([&] { return rex->IsAttacking(); }, 5);
    Frames(3);
    Shot("trex");
    EXPECT_GT(BossDrawn(*rex, {2.5f, 2.3f}), 0.2);
    EXPECT_GT(HealthBarPixels(), 2000);
}
}  // namespace
