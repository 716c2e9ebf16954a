/*
 * Sends a speaker 1000 units out in each of four directions and checks that the bubble following
 * it keeps its whole rectangle inside the canvas.
 */
#include "frontend/ScreenFollow.h"

#include <gtest/gtest.h>

#include "frontend/GameUI.h"
#include "game/GameController.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "scenes/SceneKit.h"
#include "support/SceneFixture.h"

namespace {
class ScreenFollowTest : public SceneFixture {};

TEST_F(ScreenFollowTest, ABubbleOverASpeakerPastAnyEdgeStaysWholeOnScreen) {
    Load("MainNewSet");
    Frames(1);
    GameObject* canvasObject = GameController::instance->ui->gameObject->Parent();
    ASSERT_NE(canvasObject, nullptr);
    Canvas* canvas = canvasObject->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    GameObject* bubble = SceneKit::UiObject(canvasObject, "TestBubble", {0, 0}, {0, 0}, {264, 150});
    // The pivot lies far off centre: of the 264 units of width, 232.32 fall on one side of it and
    // 31.68 on the other. Keeping just the pivot on screen would therefore not pass; the whole
    // rectangle has to fit.
    bubble->GetComponent<RectTransform>()->pivot = {0.88f, 0.965f};
    GameObject* speaker = Engine::Current().CreateObject("Speaker");
    auto* follow = bubble->AddComponent<ScreenFollow>();
    follow->target = speaker;
    follow->canvas = canvas;
    const Vector2 room = canvas->Size();
    for (const Vector3 at :
         {Vector3{-1000, 0, 0}, Vector3{1000, 0, 0}, Vector3{0, 1000, 0}, Vector3{0, -1000, 0}}) {
        speaker->transform.SetPosition(at);
        // The follower needs a frame to react to the new position before its rectangle is
        // measured.
        Frames(1);
        const Rect r = RectTransform::CanvasRectOf(*bubble);
        EXPECT_GE(r.x, -0.01f) << at.x << "," << at.y;
        EXPECT_GE(r.y, -0.01f) << at.x << "," << at.y;
        EXPECT_LE(r.x + r.width, room.x + 0.01f) << at.x << "," << at.y;
        EXPECT_LE(r.y + r.height, room.y + 0.01f) << at.x << "," << at.y;
    }
}
}  // namespace
