#include <cmath>
#include <vector>

#include "bosses/MindBender.h"
#include "frontend/DebugMode.h"
#include "game/CameraController.h"
#include "platform/core/Report.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "player/Inventory.h"
#include "player/PlayerFixture.h"
#include "scenes/PlayerValues.h"
#include "scenes/Scenes.h"
#include "support/AllocationCounter.h"

namespace {
class PlayerSceneTest : public PlayerFixture {
protected:
    float Top() { return Hero().GetCamController()->cameraSize.y; }
    // The climb one tap gives over a physics step, from the stored thrust and the body's mass.
    float TapSpeed() { return Flight().UpForce() * Time::FixedDeltaTime() / Body().mass; }
    int CameraShakesFired() {
        const Animator& shakes = *Hero().GetCamController()->camAnim;
        int n = 0;
        for (const char* s : {"MinorShake", "VerticalShake", "HorizontalShake", "CriticalShake"})
            n += shakes.TriggerCount(s);
        return n;
    }
};

TEST_F(PlayerSceneTest, WithNoTapsThePlayerFallsOutTakesATenthEveryHalfSecondAndTheRunEnds) {
    Play(1);
    const float max = Hero().MaxHealth();
    const float h = Flight().playerHeight;
    ASSERT_FLOAT_EQ(h, PlayerValues::halfHeight);
    std::vector<double> hits;
    double firstOut = -1;
    float health = Hero().CurrentHealth();
    ASSERT_TRUE(RunUntil(
        [&] {
            if (firstOut < 0 && Y() - h < -Top()) firstOut = Time::TimeExact();
            if (Hero().CurrentHealth() < health) {
                EXPECT_FLOAT_EQ(health - Hero().CurrentHealth(), max / 10);
                hits.push_back(Time::TimeExact());
                health = Hero().CurrentHealth();
            }
            return Hero().IsDead();
        },
        20));
    ASSERT_EQ(hits.size(), 10u) << "ten tenths";
    EXPECT_DOUBLE_EQ(hits.front(), firstOut) << "the first hit lands on the first frame out";
    for (std::size_t i = 1; i < hits.size(); ++i)
        EXPECT_NEAR(hits[i] - hits[i - 1], 0.5, 1.0 / 60 + 1e-6) << "hit " << i;
    EXPECT_EQ(Hero().CurrentHealth(), 0);
    EXPECT_TRUE(Game().sceneComplete);
    EXPECT_EQ(settings->GetInt("1TotalDeaths", 0), 1);

    Seconds(2.9);
    EXPECT_FALSE(Game().gameOver);
    Seconds(0.2);
    EXPECT_TRUE(Game().gameOver);
    EXPECT_TRUE(Game().ui->gameOverText->ActiveSelf());
}

TEST_F(PlayerSceneTest, ASteadyTapRhythmKeepsThePlayerUpWithNoBoundsDamage) {
    Play();
    // Tapping once per rise and fall (the time a tap's climb takes to come back) holds level.
    const float gravity = -engine->Physics().Gravity().y * Body().gravityScale;
    const int period = static_cast<int>(std::lround(2 * TapSpeed() / gravity * 60));
    float lowest = Y(), highest = Y();
    for (int frame = 0; frame < 60 * 60; ++frame) {
        if (frame % period == 0)
            FrameWithTap({640, 360});
        else
            Frames(1);
        ASSERT_FALSE(Flight().outOfBounds) << "at " << frame / 60.0 << " s";
        lowest = std::min(lowest, Y());
        highest = std::max(highest, Y());
    }
    EXPECT_EQ(Hero().CurrentHealth(), Hero().MaxHealth());
    EXPECT_GT(highest - lowest, 1) << "it really flew";
}

TEST_F(PlayerSceneTest, TapsDuringTheCountdownDoNothingAndTheFirstFrameAfterItFlies) {
    StartRun();
    Frames(30);
    FrameWithTap({640, 360});
    Frames(1);
    EXPECT_EQ(Body().Velocity().y, 0);
    EXPECT_FLOAT_EQ(Y(), 0);
    EXPECT_FALSE(Game().playerReady);
    UntilPlay();
    FrameWithTap({640, 360});
    Frames(3);
    EXPECT_GT(Body().Velocity().y, 0);
}

TEST_F(PlayerSceneTest, ATapOnAnyWidgetNeverLiftsThePlayer) {
    Play();
    // Open sky, then the fire control, then the pause button (which pauses, last).
    const struct {
        Vector2 at;
        bool lifts;
    } cases[] = {{{640, 360}, true}, {{1181, 621}, false}, {{1228, 50}, false}};
    for (const auto& c : cases) {
        Frames(50);  // falling again
        ASSERT_LT(Body().Velocity().y, 0);
        FrameWithTap(c.at);
        Frames(3);
        EXPECT_EQ(Body().Velocity().y > 0, c.lifts) << c.at.x << "," << c.at.y;
        EXPECT_EQ(engine->Ui().HitTest(c.at) == nullptr, c.lifts);
    }
    EXPECT_TRUE(Game().ui->optionsMenu->ActiveSelf()) << "the pause button did its own job";
}

TEST_F(PlayerSceneTest, TapsFasterThanThePhysicsStepNeverStackTheirPush) {
    Play();
    // A tap every frame: 60 taps a second against 50 physics steps, so some steps see two.
    const float start = Y();
    for (int i = 0; i < 60; ++i) FrameWithTap({640, 360});
    const float climbed = Y() - start;
    EXPECT_LE(climbed, TapSpeed() * 1.0f + 1e-3f) << "never faster than one push a step";
    EXPECT_GT(climbed, TapSpeed() * 0.9f);
}

TEST_F(PlayerSceneTest, ATapWhileFallingFastClimbsLikeATapFromRest) {
    Play();
    // Two taps at the same phase of the physics step (six frames are five steps).
    FrameWithTap({640, 360});
    Frames(5);
    const float fromRest = Body().Velocity().y;
    Frames(114);  // two seconds after the first tap: the same phase, falling fast
    ASSERT_LT(Body().Velocity().y, -8);
    FrameWithTap({640, 360});
    Frames(5);
    EXPECT_NEAR(Body().Velocity().y, fromRest, 1e-4);
}

TEST_F(PlayerSceneTest, ThePlayerAndItsOwnBoltsNeverTouch) {
    Play();
    Frames(1);  // the gun goes up the frame after play begins
    const PhysicsLayers& layers = engine->Physics().Layers();
    EXPECT_FALSE(layers.CanTouch(Hero().gameObject->Layer(), PlayerValues::boltLayer));
    EXPECT_FALSE(layers.CanTouch(PlayerValues::boltLayer, PlayerValues::boltLayer));
    EXPECT_TRUE(layers.CanTouch(PlayerValues::boltLayer, 0)) << "bolts still meet the rest of the world";
    ASSERT_TRUE(Press("FireButton"));
    Frames(2);
    ASSERT_EQ(Bolts(), 1);
    EXPECT_EQ(Hero().CurrentHealth(), Hero().MaxHealth());
}

// Records what touches its object.
class ContactProbe : public Component {
public:
    int catcherContacts = 0;

protected:
    void OnTriggerEnter(Collider* other) override {
        if (other->CompareTag("LootCatcher")) ++catcherContacts;
    }
};

TEST_F(PlayerSceneTest, TheLootCatcherFliesWithThePlayerAndTouchesLootOnce) {
    Play();
    FrameWithTap({640, 360});
    Frames(30);
    const Vector3 at = Hero().transform().Position();
    ASSERT_GT(at.y, 1);
    ContactProbe* probe = nullptr;
    engine->Build([&] {
        GameObject* loot = engine->CreateObject("Loot");
        loot->transform.SetPosition(at);
        loot->AddComponent<Rigidbody>()->bodyType = RigidbodyType::Kinematic;
        loot->AddComponent<CircleCollider>()->radius = 0.1f;
        probe = loot->AddComponent<ContactProbe>();
    });
    Frames(2);
    EXPECT_EQ(probe->catcherContacts, 1);
    EXPECT_EQ(CameraShakesFired(), 0) << "loot does not shake the camera";
}

TEST_F(PlayerSceneTest, TheReportCarriesThePlayersHealthShotsAndAmmunition) {
    Play();
    Frames(1);
    Press("FireButton");
    Frames(2);
    Press("FireButton");
    Frames(2);
    Hero().TakeDamage(30);
    Report report;
    WriteGameReport(report);
    auto real = [&](const char* key) {
        const Report::Value* v = report.Get(key);
        return v && std::holds_alternative<double>(*v) ? std::get<double>(*v) : -1.0;
    };
    EXPECT_DOUBLE_EQ(real("playerHealth"), 70);
    EXPECT_DOUBLE_EQ(real("playerMaxHealth"), 100);
    EXPECT_DOUBLE_EQ(real("shotsFired"), 2);
    ASSERT_NE(report.Get("ammo"), nullptr);
    EXPECT_EQ(std::get<long long>(*report.Get("ammo")), 8);
    ASSERT_NE(report.Get("playerDead"), nullptr);
    EXPECT_FALSE(std::get<bool>(*report.Get("playerDead")));
}

TEST_F(PlayerSceneTest, SteadyFlyingShootingAndHittingAllocateNothing) {
    Play();
    Hero().isImmune = true;  // bounds would end the run; the work per frame is what counts
    // A boss that shows its damage numbers, far enough that every bolt flies a while.
    auto* boss = PlaceBoss<MindBender>({10, 0, 0}, {2, 60}, 1e6f);
    boss->floatingTextPrefab = Hero().floatingTextPrefab;
    boss->canvas = Hero().canvas;
    Gun().rechargeRate = 0.3f;  // a shot every third of a second
    auto fly = [&](int seconds) {
        for (int frame = 0; frame < seconds * 60; ++frame) {
            if (frame % 70 == 0) {
                FrameWithTap({640, 360});
            } else if (frame % 20 == 0) {
                Press("FireButton");
                Frames(1);
            } else {
                Frames(1);
            }
        }
    };
    fly(30);  // warm up: lists and pools grow to their high-water marks
    const float healthBefore = boss->CurrentHealth();
    const std::size_t before = AllocationCounter::Count();
    fly(20);
    EXPECT_EQ(AllocationCounter::Count() - before, 0u);
    EXPECT_LT(boss->CurrentHealth(), healthBefore) << "the bolts did land";
}
// The HUD's buttons hold handles to what they work: with the player, the HUD logic, the
// inventory and the debug display gone, every button of the canvas, hidden ones too,
// can still be pressed and does nothing.
TEST_F(PlayerSceneTest, ButtonsWhoseTargetsAreGoneDoNothingWhenPressed) {
    Play();
    GameObject* canvas = Hero().canvas.Get();
    ASSERT_NE(canvas, nullptr);
    std::vector<Button*> buttons;
    // The HUD's canvas and the one its pause and cheat-death panels draw on, above it.
    std::vector<GameObject*> open{canvas};
    if (GameObject* panels = engine->Find("PanelCanvas")) open.push_back(panels);
    while (!open.empty()) {
        GameObject* o = open.back();
        open.pop_back();
        if (auto* b = o->GetComponent<Button>()) buttons.push_back(b);
        for (GameObject* child : o->Children()) open.push_back(child);
    }
    ASSERT_GE(buttons.size(), 12u) << "fire, abilities, potion slots, pause menu, revive, debug";
    engine->Destroy(Hero().gameObject);
    engine->Destroy(Game().ui.Get());
    engine->Destroy(Inventory::instance);
    engine->Destroy(engine->FindObjectOfType<DebugMode>(true));
    Frames(1);
    ASSERT_EQ(engine->FindObjectOfType<Player>(true), nullptr);
    ASSERT_EQ(Inventory::instance, nullptr);
    for (Button* b : buttons) b->onClick.Invoke();
    Frames(1);
    EXPECT_EQ(engine->ActiveSceneName(), "MainNewSet") << "no press restarted or left the run";
}
}  // namespace
