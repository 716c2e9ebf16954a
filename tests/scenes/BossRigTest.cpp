/*
 * Compares the health, damage, speed, points, flags and multipliers of six bosses in a freshly
 * started play scene with the rows of BossValues. One templated helper makes the comparisons, so
 * the test body just pairs a boss type with its expected row.
 */
#include <gtest/gtest.h>

#include "bosses/Airship.h"
#include "bosses/MindBender.h"
#include "bosses/PropellerMan.h"
#include "scenes/BossValues.h"
#include "support/BossFightFixture.h"

namespace {
class BossRigTest : public BossFightFixture {
protected:
    // The base fields of a boss still waiting in the scene, before any scaling.
    template <class T>
    void ExpectBase(const BossValues::BossBase& base) {
        const T& boss = Boss<T>();
        // The same expectations run for six types, so the trace puts the boss's name into a
        // failure message.
        SCOPED_TRACE(boss.gameObject->Name());
        // An inactive object has not been brought into play yet, so the fields below are read as
        // the scene set them up.
        EXPECT_FALSE(boss.gameObject->ActiveSelf());
        EXPECT_FLOAT_EQ(boss.MaxHealth(), base.health);
        EXPECT_FLOAT_EQ(boss.damage, base.damage);
        EXPECT_FLOAT_EQ(boss.moveSpeed, base.speed);
        EXPECT_EQ(boss.pointsToAdd, base.points);
        EXPECT_EQ(boss.canEnrage, base.enrages);
        EXPECT_EQ(boss.bossRequiresImmunityCheck, base.immunityCheck);
        EXPECT_EQ(boss.CanTalk(), base.talks);
        EXPECT_FLOAT_EQ(boss.healthMultiplyer, base.healthFactor);
        EXPECT_FLOAT_EQ(boss.speedMultiplyer, base.speedFactor);
        EXPECT_FLOAT_EQ(boss.damageMultiplyer, base.damageFactor);
    }
};

TEST_F(BossRigTest, EveryBossWaitsInThePlaySceneWithItsOwnBaseValues) {
    StartRun(1);
    ExpectBase<BigBird>(BossValues::bigBird);
    ExpectBase<CorkScrew>(BossValues::corkScrew);
    ExpectBase<TRex>(BossValues::tRex);
    ExpectBase<PropellerMan>(BossValues::propellerMan);
    ExpectBase<Airship>(BossValues::airship);
    ExpectBase<MindBender>(BossValues::mindBender);
}
}  // namespace
