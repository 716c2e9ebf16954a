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
    first->StatStick(3, 4, 5, 6, 7, 8);
    Ref<PersistantData> second(Make());
    Frames(1);
    EXPECT_FALSE(second) << "a second copy destroys itself";
    EXPECT_EQ(PersistantData::instance, first);
    Load("MainNewSet");
    Frames(1);
    Load("StartPage");
    Frames(1);
    ASSERT_EQ(PersistantData::instance, first);
    EXPECT_EQ(first->GetAvailablePoints(), 3);
    EXPECT_EQ(first->GetHealth(), 4);
    EXPECT_EQ(first->GetDamage(), 5);
    EXPECT_EQ(first->GetCritical(), 6);
    EXPECT_EQ(first->GetLuck(), 7);
    EXPECT_EQ(first->GetHit(), 8);
}
}  // namespace
