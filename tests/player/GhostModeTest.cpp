/*
 * Checks the ghost ability by pressing its on-screen button, letting frames pass, then reading the
 * player's colliders, sprites, gun and HUD text. SetUp starts a weightless run with the trait
 * active, so each test can begin with the press. Ghostly and Solid judge the whole player at once
 * and are not opposites: a player that is only half switched fails both.
 */
#include <gtest/gtest.h>

#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "player/GhostMode.h"
#include "player/PlayerFixture.h"

namespace {
class GhostModeTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        Weightless();
        Play();
        Trait().ActivateGhost();
        Frames(20);  // the button slides in
    }
    GhostMode& Ghost() { return *Hero().GetComponent<GhostMode>(); }
    bool Ghostly() {
        bool off = true;
        // The flag starts true and one enabled collider or visible sprite clears it for good. An
        // empty list would pass unnoticed, so the first test asserts that there are colliders.
        for (const Ref<Collider>& c : Ghost().playerColliders) off = off && !c->Enabled();
        for (const Ref<SpriteRenderer>& s : Ghost().playerSprites) off = off && s->color.a == 0;
        return off && Ghost().ghostCostume->ActiveSelf();
    }
    bool Solid() {
        bool on = true;
        for (const Ref<Collider>& c : Ghost().playerColliders) on = on && c->Enabled();
        for (const Ref<SpriteRenderer>& s : Ghost().playerSprites) on = on && s->color.a == 1;
        return on && !Ghost().ghostCostume->ActiveSelf();
    }
};

TEST_F(GhostModeTest, SevenSecondsAsAGhostAndTheCooldownRunsFromTheStart) {
    ASSERT_TRUE(Solid());
    ASSERT_FALSE(Ghost().playerColliders.empty());
    ASSERT_TRUE(Press("GhostButton"));
    Frames(1);
    EXPECT_TRUE(Ghost().ghostModeOn);
    EXPECT_TRUE(Ghostly());
    EXPECT_EQ(Game().ui->ghostCDText->text, "7");
    EXPECT_EQ(Game().ui->ghostCDText->color, Game().ui->activeColor);
    Seconds(6.9);
    EXPECT_TRUE(Ghostly());
    Seconds(0.2);
    EXPECT_FALSE(Ghost().ghostModeOn);
    EXPECT_TRUE(Solid());
    // The cooldown counts from the press: 90 seconds less the 7.1 just spent leaves about 83.
    EXPECT_NEAR(Ghost().ghostTimer, 83, 0.2);
    EXPECT_EQ(Game().ui->ghostCDText->color, Game().ui->onCdColor);
    Press("GhostButton");
    Frames(1);
    EXPECT_FALSE(Ghost().ghostModeOn) << "cooling down: the press does nothing";
    Seconds(83);
    EXPECT_FALSE(Ghost().ghostOnCd);
    EXPECT_TRUE(Press("GhostButton"));
    Frames(1);
    EXPECT_TRUE(Ghost().ghostModeOn);
}

TEST_F(GhostModeTest, NothingTouchesAGhost) {
    Press("GhostButton");
    Frames(1);
    PlaceThing("Hazard", Hero().transform().Position(), {3, 3});
    GameObject* flower = PlaceThing("Flower", Hero().transform().Position(), {3, 3});
    Frames(5);
    EXPECT_FLOAT_EQ(Body().Velocity().y, 0) << "no flower bounce";
    engine->Destroy(flower);
    Frames(1);
    EXPECT_FALSE(Gun().weaponUp) << "a ghost carries no gun";
}

TEST_F(GhostModeTest, ALuckyGhostCoolsDownAFifthSooner) {
    Hero().luck = 100;
    Press("GhostButton");
    Seconds(7.1);
    // A fifth off 90 seconds is 72, and the 7.1 seconds already run leave about 65.
    EXPECT_NEAR(Ghost().ghostTimer, 65, 0.2);
    EXPECT_TRUE(Shows("(Luck) Reduced Cooldown!"));
}
}  // namespace
