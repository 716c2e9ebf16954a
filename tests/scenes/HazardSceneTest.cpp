#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "bosses/BossController.h"
#include "game/CameraController.h"
#include "hazards/FloatingMines.h"
#include "hazards/HazardFixture.h"
#include "hazards/SnotManEdit.h"
#include "hazards/StormController.h"
#include "platform/physics/Collider.h"
#include "progression/PlayerStatistics.h"
#include "progression/ScoreController.h"
#include "scenes/HazardTemplates.h"
#include "scenes/HazardValues.h"
#include "support/AllocationCounter.h"

namespace {
// Plays the real scene stage by stage and notes when each pool hands out an object: the
// moment a copy turns up at its start position (activated, or moved there at a jump).
class HazardSceneTest : public HazardFixture {
protected:
    static constexpr const char* kTags[] = {"FloatingMines", "FlyingBomb", "SnotMan", "Birds"};

    void Begin(int difficulty) {
        Play(difficulty);
        Pilot().isImmune = true;  // a long run among hazards, to watch them
        for (const char* tag : kTags) {
            Watch& w = watches[tag];
            const auto* objects = ObjectPooler::instance->PoolObjects(tag);
            ASSERT_NE(objects, nullptr) << tag;
            w.objects.assign(objects->begin(), objects->end());
            w.last.clear();
            w.active.clear();
            for (GameObject* o : w.objects) {
                w.last.push_back(o->transform.Position());
                w.active.push_back(o->ActiveSelf());
            }
        }
        releases.clear();
        // What the first frames of play released already.
        for (const char* tag : kTags)
            for (GameObject* o : watches[tag].objects)
                if (o->ActiveSelf()) releases[tag].push_back(Time::TimeExact());
    }

    void Run(double seconds) {
        for (int f = 0; f < static_cast<int>(seconds / kFrame + 0.5); ++f) {
            Frames(1);
            for (const char* tag : kTags) {
                Watch& w = watches[tag];
                for (std::size_t i = 0; i < w.objects.size(); ++i) {
                    GameObject* o = w.objects[i];
                    const Vector3 p = o->transform.Position();
                    const bool jumped = Vector3::Distance(p, w.last[i]) > 3;
                    if ((o->ActiveSelf() && !w.active[i]) || (o->ActiveSelf() && jumped))
                        releases[tag].push_back(Time::TimeExact());
                    w.last[i] = p;
                    w.active[i] = o->ActiveSelf();
                }
            }
        }
    }
    // Releases of `tag` from `since` on.
    std::vector<double> Since(const char* tag, double since) {
        std::vector<double> out;
        for (double t : releases[tag])
            if (t >= since - 1e-6) out.push_back(t);
        return out;
    }
    // Moves the stage flow on to `stage` at once, as if each stage's time had run out.
    // Moves the stage clock on. These runs are about the hazards, so no boss comes to hold it.
    void ToStage(int stage) {
        BossController::instance->bossList.clear();
        while (Flow().CurrentStage() < stage) Flow().NextStage();
    }
    static void ExpectEvery(const std::vector<double>& times, double interval, const char* what) {
        ASSERT_GE(times.size(), 2u) << what;
        for (std::size_t i = 1; i < times.size(); ++i)
            EXPECT_NEAR(times[i] - times[i - 1], interval, 2.5 * kFrame) << what << " release " << i;
    }

    struct Watch {
        std::vector<GameObject*> objects;
        std::vector<Vector3> last;
        std::vector<bool> active;
    };
    std::map<std::string, Watch> watches;
    std::map<std::string, std::vector<double>> releases;
};

TEST_F(HazardSceneTest, OnNormalEachStageBringsItsHazards) {
    Begin(1);
    StormController& storms = *RefCast<StormController>(Flow().storms);

    // Stage 1: a mine every repeatRate seconds, nothing else.
    double from = Time::TimeExact();
    Run(13);
    ExpectEvery(Since("FloatingMines", from), Game().repeatRate, "mines");
    EXPECT_GE(Since("FloatingMines", from).size(), 5u);
    for (const char* tag : {"FlyingBomb", "SnotMan", "Birds"}) EXPECT_TRUE(Since(tag, from).empty()) << tag;
    EXPECT_FALSE(storms.callStorm);

    // Stage 3: a storm of 9 s, and birds from behind every 12 s.
    ToStage(3);
    EXPECT_TRUE(storms.callStorm);
    EXPECT_FLOAT_EQ(storms.stormTimer, 9);
    from = Time::TimeExact();
    Run(25);
    ExpectEvery(Since("Birds", from), 12, "birds");
    EXPECT_TRUE(Since("FlyingBomb", from).empty());
    EXPECT_TRUE(Since("SnotMan", from).empty());

    // Stage 5: flying bombs every 4 x repeatRate.
    ToStage(5);
    from = Time::TimeExact();
    Run(25);
    ExpectEvery(Since("FlyingBomb", from), 4 * Game().repeatRate, "bombs");
    ExpectEvery(Since("FloatingMines", from), Game().repeatRate, "mines at stage 5");
    EXPECT_TRUE(Since("SnotMan", from).empty());

    // Stage 7: the snot man comes up from behind.
    ToStage(7);
    from = Time::TimeExact();
    Run(0.1);
    GameObject* snotMan = watches["SnotMan"].objects[0];
    EXPECT_LT(snotMan->transform.Position().x, PilotAt().x - 10) << "released behind the player";
    Run(3);
    EXPECT_EQ(Since("SnotMan", from).size(), 1u);

    // Stage 8 is a boss stage: neither snot man nor birds, while mines keep coming.
    ToStage(8);
    ASSERT_TRUE(BossController::instance);
    BossController::instance->bossActive = true;  // the boss holds the stage clock
    from = Time::TimeExact();
    Run(45);
    EXPECT_TRUE(Since("SnotMan", from).empty());
    EXPECT_TRUE(Since("Birds", from).empty());
    EXPECT_FALSE(Since("FloatingMines", from).empty());
    EXPECT_FALSE(storms.callStorm) << "the boss ended the storm";
}

TEST_F(HazardSceneTest, OnEasyNoStormComes) {
    Begin(0);
    ToStage(3);
    Run(12);
    EXPECT_FALSE(RefCast<StormController>(Flow().storms)->callStorm);
    EXPECT_FALSE(RefCast<StormController>(Flow().storms)->storm->ActiveSelf());
}

TEST_F(HazardSceneTest, AMineThePlayerFliesIntoPoisonsOrHurtsItAndScoresItsPoints) {
    const struct {
        const char* name;
        Prefab prefab;
        bool poisons;
    } cases[] = {{"poison", HazardTemplates::PoisonMinePrefab(), true},
                 {"spiked", HazardTemplates::SpikedMinePrefab(), false}};
    for (const auto& c : cases) {
        Play(1);
        QuietSky();
        ScoreController::instance->pointsPerSecond = 0;
        auto* mine = Spawn(c.prefab, PilotAt() + Vector3{3, 0, 0})->GetComponent<FloatingMines>();
        ASSERT_TRUE(RunUntil([&] { return mine->hasExploded; }, 2)) << c.name;
        Frames(1);
        EXPECT_FLOAT_EQ(ScoreController::instance->Score(), 10) << c.name;
        EXPECT_EQ(Pilot().GetComponent<PlayerStatistics>()->minionsKilled, 1) << c.name;
        EXPECT_EQ(Pilot().IsPoisoned(), c.poisons) << c.name;
        if (c.poisons) {
            Seconds(10);
            EXPECT_NEAR(Pilot().maxHealth - Pilot().currentHealth, 10 * HazardValues::poisonMineDamage, 1e-3);
            EXPECT_FALSE(Pilot().IsPoisoned()) << "ten ticks, then it wears off";
        } else {
            EXPECT_FLOAT_EQ(Pilot().maxHealth - Pilot().currentHealth, HazardValues::spikedMineDamage);
        }
    }
}

// The pool's six mines at one a second (after the first wait of 3): the seventh request takes the oldest,
// exploded or not, back to the right edge, where the release gives it a new life.
TEST_F(HazardSceneTest, ASmallPoolRecyclesItsOldestMineIntoANewLife) {
    Begin(1);
    const auto& mines = watches["FloatingMines"].objects;
    ASSERT_EQ(mines.size(), 6u);
    Game().repeatRate = 1;
    GameObject* oldest = mines.back();  // in ring order: the one released first
    auto* mine = oldest->GetComponent<FloatingMines>();
    Run(2.5);
    mine->Disable();
    ASSERT_TRUE(mine->hasExploded);
    ASSERT_TRUE(RunUntil([&] { return !mine->hasExploded; }, 8)) << "handed out again";
    const float w = Game().camController->cameraSize.x;
    EXPECT_NEAR(oldest->transform.Position().x, 1.2f * w, 0.1f) << "back at the right edge";
    EXPECT_TRUE(oldest->GetComponent<Collider>()->Enabled());
    const float x = oldest->transform.Position().x;
    Run(0.5);
    EXPECT_LT(oldest->transform.Position().x, x - 1) << "drifting again";
}

// A long stage 7 with every hazard coming and going: pooled kinds make nothing new,
// and once every pool has handed out its copies, steady play reaches no heap.
TEST_F(HazardSceneTest, ALongRunAmongEveryHazardGrowsNothing) {
    Begin(2);
    BossController::instance->bossList.clear();  // the hazards alone: a boss's shots are spawned, not pooled
    ToStage(7);
    Game().repeatRate = 1;  // mines and bombs come thick and fast
    Seconds(90);
    const std::size_t objects = engine->ObjectCount();
    const std::size_t before = AllocationCounter::Count();
    Seconds(60);
    EXPECT_EQ(engine->ObjectCount(), objects);
    EXPECT_EQ(AllocationCounter::Count() - before, 0u);
}
}  // namespace
