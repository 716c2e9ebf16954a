/*
 * Checks that the desktop comfort choices are stored, take effect and reach the camera, and that
 * the debug button follows the debug flag. Setting a choice writes the settings and updates the
 * shared AnimComfort values in the same call, while a new run takes them from the settings. The
 * camera test measures the same shake with and without the reduction and compares the two.
 */
#include "frontend/DesktopSettings.h"

#include "game/CameraController.h"
#include "platform/anim/AnimEffect.h"
#include "platform/services/App.h"
#include "player/PlayerFixture.h"

namespace {
class DesktopSettingsTest : public PlayerFixture {
protected:
    // The debug flag and the AnimComfort values are static and outlive the scene, so they are put
    // back here or they would leak into later tests.
    void TearDown() override {
        App::SetDebug(false);
        AnimComfort::shakeScale = 1;
        AnimComfort::steadyFlashes = false;
        PlayerFixture::TearDown();
    }
    // The widest the camera strays from the centre during a critical shake.
    float WidestCriticalShake() {
        Play();
        CameraController& cam = *Hero().GetCamController();
        cam.Shake(2);
        float widest = 0;
        for (int i = 0; i < 40; ++i) {
            Frames(1);
            const Vector3 p = cam.transform().Position();
            // Takes the larger axis, not the distance: an offset of (0.3, -0.4) counts as 0.4.
            widest = std::max({widest, std::abs(p.x), std::abs(p.y)});
        }
        return widest;
    }
};

TEST_F(DesktopSettingsTest, TheChoicesAreStoredWithPlayersDefaults) {
    EXPECT_TRUE(DesktopSettings::PauseOnFocusLoss());
    EXPECT_FALSE(DesktopSettings::ReduceShake());
    EXPECT_FALSE(DesktopSettings::ReduceFlashes());
    DesktopSettings::SetPauseOnFocusLoss(false);
    DesktopSettings::SetReduceShake(true);
    DesktopSettings::SetReduceFlashes(true);
    EXPECT_EQ(settings->GetInt(DesktopSettings::kPauseOnFocusLoss, -1), 0);
    EXPECT_EQ(settings->GetInt(DesktopSettings::kReduceShake, -1), 1);
    EXPECT_EQ(settings->GetInt(DesktopSettings::kReduceFlashes, -1), 1);
    EXPECT_FLOAT_EQ(AnimComfort::shakeScale, DesktopSettings::kReducedShake) << "honoured at once";
    EXPECT_TRUE(AnimComfort::steadyFlashes);
}

TEST_F(DesktopSettingsTest, ReducedShakeIsHonouredByTheCameraInARun) {
    const float full = WidestCriticalShake();
    // Without a clear full shake the comparison below would prove nothing.
    ASSERT_GT(full, 0.2f);
    settings->SetInt(DesktopSettings::kReduceShake, 1);
    AnimComfort::shakeScale = 1;  // as after a restart: the scene reads the stored choice
    const float reduced = WidestCriticalShake();
    // The 0.02 leaves room for two shakes not peaking in exactly the same frame positions.
    EXPECT_LT(reduced, full * DesktopSettings::kReducedShake + 0.02f);
    EXPECT_GT(reduced, 0) << "a hit is still felt";
}

TEST_F(DesktopSettingsTest, TheDebugButtonShowsOnlyWithDebug) {
    StartRun();
    Frames(1);
    EXPECT_FALSE(engine->Find("DebugButton")) << "hidden (Find sees active objects only)";
    App::SetDebug(true);
    // The flag is applied when a run starts, so the run is started again after changing it.
    StartRun();
    Frames(1);
    ASSERT_TRUE(engine->Find("DebugButton"));
}
}  // namespace
