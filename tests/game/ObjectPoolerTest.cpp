/*
 * Sets up an ObjectPooler with three small pools and checks how SpawnFromPool hands out their
 * copies: in a ring, placed according to the object's tag, passing over destroyed copies, and null
 * when there is nothing to give. SetUp builds the camera and the pooler in one step, then runs a
 * frame before reading the camera size into w and h, which the placement checks use as their
 * scale.
 */
#include "game/ObjectPooler.h"

#include <gtest/gtest.h>

#include "game/CameraController.h"
#include "platform/render/Camera.h"
#include "support/EngineFixture.h"

namespace {
// Counts activations, which lets a test tell a copy that was switched on again from one that was
// merely moved.
class Marker : public Component {
public:
    int enables = 0;

protected:
    void OnEnable() override { ++enables; }
};

class ObjectPoolerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine->Build([&] {
            GameObject* cam = Make("Main Camera");
            cam->SetTag("MainCamera");
            cam->AddComponent<Camera>()->orthographicSize = 8;
            auto* controller = cam->AddComponent<CameraController>();
            pooler = Make("Pooler")->AddComponent<ObjectPooler>();
            pooler->camController = controller;
            auto tagged = [](const char* tag) {
                // The inner lambda copies the tag pointer because it runs after this one has
                // returned; the string literals passed in live as long as the program.
                return Prefab{tag, [tag](GameObject& root) {
                                  root.SetTag(tag);
                                  root.AddComponent<Marker>();
                              }};
            };
            pooler->pools.push_back({"FloatingMines", {tagged("Hazard")}, 3});
            pooler->pools.push_back({"Birds", {tagged("Bird")}, 2});
            pooler->pools.push_back({"Odd", {tagged("Bird")}, 1});
        });
        Frames(1);
        w = pooler->camController->cameraSize.x;
        h = pooler->camController->cameraSize.y;
    }
    ObjectPooler* pooler = nullptr;
    float w = 0, h = 0;
};

TEST_F(ObjectPoolerTest, TheFourthRequestOfAPoolOfThreeTakesTheFirstAgainWithoutReactivating) {
    GameObject* first = pooler->SpawnFromPool("FloatingMines");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->ActiveSelf());
    const int enables = first->GetComponent<Marker>()->enables;
    pooler->SpawnFromPool("FloatingMines");
    pooler->SpawnFromPool("FloatingMines");
    // Moved away first, so that finding it at 1.2 * w afterwards proves the fourth request placed
    // it anew.
    first->transform.SetPosition({-3, 0, 0});
    EXPECT_EQ(pooler->SpawnFromPool("FloatingMines"), first);
    EXPECT_EQ(first->GetComponent<Marker>()->enables, enables) << "still active: only moved";
    EXPECT_FLOAT_EQ(first->transform.Position().x, 1.2f * w);
}

TEST_F(ObjectPoolerTest, PlacementFollowsTheObjectsOwnTag) {
    // The orthographic size of 8 is half the view's height, so at 16:9 half the width is about
    // 14.22.
    EXPECT_FLOAT_EQ(w, 8 * 16.0f / 9.0f);
    EXPECT_FLOAT_EQ(h, 8);
    for (int i = 0; i < 50; ++i) {
        GameObject* mine = pooler->SpawnFromPool("FloatingMines");
        const float y = mine->transform.Position().y;
        // With h = 8 a mine's height must lie between 3.2 - 8 = -4.8 and about 8 - 2.29 = 5.71.
        // Fifty rounds sample that range.
        EXPECT_GE(y, h / 2.5f - h);
        EXPECT_LE(y, h - h / 3.5f);
        GameObject* bird = pooler->SpawnFromPool("Odd");  // a bird in a pool of another name
        // Birds enter from the opposite side to the mines, at about -17.07.
        EXPECT_FLOAT_EQ(bird->transform.Position().x, -1.2f * w);
        EXPECT_GE(bird->transform.Position().y, -0.5f * h);
    }
}

TEST_F(ObjectPoolerTest, ACopyDestroyedByItsUserLeavesTheRingInsteadOfBeingHandedOutAgain) {
    GameObject* first = pooler->SpawnFromPool("FloatingMines");
    GameObject* second = pooler->SpawnFromPool("FloatingMines");
    GameObject* third = pooler->SpawnFromPool("FloatingMines");
    Destroy(second);
    // The destruction gets a frame to complete before the ring is asked again.
    Frames(1);
    EXPECT_EQ(pooler->SpawnFromPool("FloatingMines"), first);
    EXPECT_EQ(pooler->SpawnFromPool("FloatingMines"), third) << "the ring skips the lost copy";
    EXPECT_TRUE(Log::Contains("Pool with tag FloatingMines lost a copy"));
    // With two copies left the ring alternates: first, third, first.
    EXPECT_EQ(pooler->SpawnFromPool("FloatingMines"), first);
    EXPECT_EQ(pooler->PoolObjects("FloatingMines")->size(), 2u);

    // This pool holds a single copy, so destroying it empties the pool.
    Destroy(pooler->SpawnFromPool("Odd"));
    Frames(1);
    EXPECT_EQ(pooler->SpawnFromPool("Odd"), nullptr) << "a pool with no copy left gives nothing";
}

TEST_F(ObjectPoolerTest, UnknownTagIsLoggedAndGivesNothing) {
    EXPECT_EQ(pooler->SpawnFromPool("Dragons"), nullptr);
    EXPECT_TRUE(Log::Contains("Pool with tag Dragons doesn't exsist"));
    EXPECT_EQ(pooler->FlockAmount(), 0) << "no flock pool";
}
}  // namespace
