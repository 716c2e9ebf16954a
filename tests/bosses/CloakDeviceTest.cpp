/*
 * Runs a CloakDevice on a bare character, without the play scene, and judges it by the alpha of
 * the sprites. Once switched on, it repeats a cycle: a fade-out of 6 s, a drawn invisible wait, a
 * fade back in and a visible wait. Enraged makes the invisible wait half as long again and
 * shortens the visible one from 6 s to 4. The helpers step frame by frame and return simulated
 * seconds, so the measured times can be off by a few frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bosses/CloakDevice.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "player/Character.h"
#include "player/FloatingText.h"
#include "support/AllocationCounter.h"
#include "support/EngineFixture.h"

namespace {
class Cloaked : public Character {};

// A character of two sprites (body and face) wearing the device, with floating texts
// that record what they were asked to say.
class CloakDeviceTest : public EngineFixture {
protected:
    // The base SetUp has to come first, as the objects are built through its engine.
    void SetUp() override {
        EngineFixture::SetUp();
        engine->Build([&] {
            GameObject* o = Make("Captain");
            body = o->AddComponent<SpriteRenderer>();
            face = Make("Face", o)->AddComponent<SpriteRenderer>();
            face->color = {1, 0.7f, 0.6f, 1};
            character = o->AddComponent<Cloaked>();
            character->maxHealth = 100;
            // Runs for each text that is created, so spawned counts messages without searching the
            // scene. It captures the fixture, which therefore has to outlive the prefab.
            character->floatingTextPrefab = {"Text", [this](GameObject& root) {
                                                 ++spawned;
                                                 root.AddComponent<FloatingText>()->txt =
                                                     root.AddComponent<Text>();
                                             }};
            cloak = o->AddComponent<CloakDevice>();
        });
        // Lets the new components run their first frame before a test touches them.
        Frames(1);
    }
    float Alpha() const { return body->color.a; }
    // Floating texts asked for since the start: only "Cloaking" unless a test hits the character.
    int Texts() const { return spawned; }
    // Frames until the sprites reach `alpha`; the seconds it took.
    double UntilAlpha(float alpha, double limit = 60) {
        const double from = Time::TimeExact();
        // The exact comparison works because the fades end on exactly 0 or 1; a value in between
        // might be stepped over. If the alpha never comes, the loop gives up after limit * 60
        // frames and returns about the limit, so the caller has to check the time.
        for (int i = 0; i < static_cast<int>(limit * 60) && Alpha() != alpha; ++i) Frames(1);
        return Time::TimeExact() - from;
    }
    // One full cycle from a visible character: the seconds spent invisible and visible after it.
    struct Cycle {
        double invisible;
        double visible;
    };
    Cycle OneCycle() {
        // Has to start while the character is visible. The last wait ends on the first frame of
        // the next fade-out, so calls can follow one another without losing a cycle.
        UntilAlpha(0);
        const double invisible = StillFor([&] { return Alpha() == 0; });
        UntilAlpha(1);
        const double visible = StillFor([&] { return Alpha() == 1; });
        return {invisible, visible};
    }
    template <class F>
    double StillFor(F holds) {
        const double from = Time::TimeExact();
        // Gives up after 3600 frames, a minute, so a stalled device gives a far too long time
        // instead of an endless loop.
        for (int i = 0; i < 60 * 60 && holds(); ++i) Frames(1);
        return Time::TimeExact() - from;
    }

    SpriteRenderer* body = nullptr;
    SpriteRenderer* face = nullptr;
    Cloaked* character = nullptr;
    CloakDevice* cloak = nullptr;
    int spawned = 0;
};

// Each flag change shows on the sprites a frame later, at either end of a wait.
constexpr double kFrameSlack = 3.0 / 60;

TEST_F(CloakDeviceTest, OffUntilSwitchedOnThenSaysCloakingAndIsGoneSixSecondsLater) {
    Frames(120);
    EXPECT_EQ(Alpha(), 1);
    EXPECT_EQ(Texts(), 0);

    // This switches the device on; the member that tells whether it is on is the lower-case
    // enabled.
    cloak->Enabled();
    Frames(1);
    EXPECT_EQ(Texts(), 1);
    // The frame run before the text check already belongs to the fade, so its 1/60 s is added
    // back.
    const double fade = UntilAlpha(0) + 1.0 / 60;
    EXPECT_NEAR(fade, 6, kFrameSlack);
    EXPECT_EQ(face->color.a, 0) << "the face fades with the body";
    EXPECT_EQ(Texts(), 1) << "once a fade-out";
}

TEST_F(CloakDeviceTest, InvisibleFiveToEightWholeSecondsDrawnEachCycleThenVisibleSix) {
    cloak->Enabled();
    // Indexed by the number of seconds, so nine slots are needed to reach 8.
    std::vector<int> seen(9, 0);
    for (int i = 0; i < 12; ++i) {
        const Cycle c = OneCycle();
        // Adding a half before the cut rounds to the nearest second: 6.97 becomes 7.
        const int whole = static_cast<int>(c.invisible + 0.5);
        ASSERT_GE(whole, 5);
        ASSERT_LE(whole, 8);
        EXPECT_NEAR(c.invisible, whole, kFrameSlack);
        EXPECT_NEAR(c.visible, 6, kFrameSlack);
        ++seen[static_cast<std::size_t>(whole)];
    }
    int kinds = 0;
    for (int n : seen) kinds += n > 0;
    // Twelve draws from four possible lengths should show at least three of them, while a fixed
    // wait would show one.
    EXPECT_GE(kinds, 3) << "the wait is drawn anew, not the constructed 6 every time";
}

TEST_F(CloakDeviceTest, EnragedItHidesHalfAsLongAgainAndRestsFourSecondsAndNeverStalls) {
    cloak->Enabled();
    cloak->Enraged();
    // Long enough for many 10.5 and 12 s spells, whose late-ending waits used to stop the device.
    bool sawLongSpell = false;
    for (int i = 0; i < 14; ++i) {
        const Cycle c = OneCycle();
        // Undoes the enraged factor to get back the number drawn: 10.5 / 1.5 is 7 and 12 / 1.5 is
        // 8.
        const double d = c.invisible / 1.5;
        const int whole = static_cast<int>(d + 0.5);
        ASSERT_GE(whole, 5) << "cycle " << i;
        ASSERT_LE(whole, 8) << "cycle " << i;
        EXPECT_NEAR(c.invisible, whole * 1.5, kFrameSlack);
        EXPECT_NEAR(c.visible, 4, kFrameSlack) << "cycle " << i;
        sawLongSpell = sawLongSpell || whole >= 7;
    }
    // Without a draw of 7 or 8 the long spells would not have been tried, and the checks above
    // would prove too little.
    EXPECT_TRUE(sawLongSpell);
    EXPECT_TRUE(cloak->enabled);
}

TEST_F(CloakDeviceTest, HitsLandWhileInvisible) {
    cloak->Enabled();
    UntilAlpha(0);
    // The shortest invisible wait is 5 s, so ten frames later the character is still unseen.
    Frames(10);
    ASSERT_EQ(Alpha(), 0);
    character->TakeDamage(30);
    EXPECT_FLOAT_EQ(character->CurrentHealth(), 70);
}

TEST_F(CloakDeviceTest, APauseHoldsTheFadeWithoutRepeatingTheMessage) {
    cloak->Enabled();
    // Time stops before the device has run a frame, so the message has to wait along with the
    // fade.
    Time::SetTimeScale(0);
    Frames(120);
    EXPECT_EQ(Alpha(), 1);
    EXPECT_EQ(Texts(), 0);
    Time::SetTimeScale(1);
    Frames(60);
    EXPECT_EQ(Texts(), 1);
    // One second of a 6 s fade leaves 5/6, about 0.83. A frame is worth about 0.003, so the
    // tolerance covers three.
    EXPECT_NEAR(Alpha(), 1 - 1.0 / 6, 0.01);
}

TEST_F(CloakDeviceTest, AResetDeviceIsVisibleOffAndCalmAgain) {
    cloak->Enabled();
    cloak->Enraged();
    UntilAlpha(0);
    Frames(30);
    cloak->ResetCloak();
    // Ten seconds outlast the 6 s visible wait, so a device that was still on would have begun to
    // fade by now.
    Frames(600);
    EXPECT_EQ(Alpha(), 1);
    EXPECT_FALSE(cloak->enabled);
    EXPECT_FALSE(cloak->enraged);
    EXPECT_FALSE(cloak->cloaked);
    EXPECT_TRUE(cloak->isCloaking);
    cloak->Enabled();
    const Cycle c = OneCycle();
    // A rest of 6 s and not 4 shows that the rage did not survive the reset.
    EXPECT_NEAR(c.visible, 6, kFrameSlack);
}
}  // namespace

namespace {
TEST_F(CloakDeviceTest, AFadeStepEveryFrameAllocatesNothing) {
    cloak->Enabled();
    // The message is created in these first frames and allocates, so it has to be over before the
    // count starts.
    Frames(2);
    const std::size_t before = AllocationCounter::Count();
    // Two seconds stay well inside the 6 s fade, so each counted frame is a fade step.
    Frames(120);
    EXPECT_EQ(AllocationCounter::Count() - before, 0u);
}
}  // namespace
