/*
 * Checks that the carrier of the player's stat points survives scene changes with its values
 * intact, and that a second one removes itself while the first stays the shared instance.
 */
#include <gtest/gtest.h>

#include "player/PersistantData.h"
#include "support/SceneFixture.h"

namespace {
class PersistantDataTest : public SceneFixture {
protected:
    PersistantData* Make() {
        PersistantData* data = nullptr;
        engine->Build([&] { data = engine->CreateObject("PersistantData")->AddComponent<PersistantData>(); });
        return data;
    }
};

TEST_F(PersistantDataTest, OneCarrierLivesAcrossScenesAndASecondGoesAway) {
    PersistantData* first = Make();
    first->StatStick(17, 2, 1, 3, 1, 2);
    // Held by a Ref, which turns empty on destruction, so the check after the next frame never
    // touches a dead object.
    Ref<PersistantData> second(Make());
    Frames(1);
    EXPECT_FALSE(second) << "a second copy destroys itself";
    EXPECT_EQ(PersistantData::instance, first);
    Load("MainNewSet");
    Frames(1);
    Load("StartPage");
    Frames(1);
    ASSERT_EQ(PersistantData::instance, first);
    EXPECT_EQ(first->GetAvailablePoints(), 17);
    EXPECT_EQ(first->GetHealth(), 2);
    EXPECT_EQ(first->GetDamage(), 1);
    EXPECT_EQ(first->GetCritical(), 3);
    EXPECT_EQ(first->GetLuck(), 1);
    EXPECT_EQ(first->GetHit(), 2);
}
}  // namespace
