/*
 * Checks where UI rects land, in canvas units and, after the viewport changes, in screen pixels. A
 * test builds a canvas with MakeCanvas, hangs widgets on it through Widget, and compares the
 * computed rect with one worked out by hand. MakeCanvas has to run first, because the canvas
 * pointer passed to Widget is null until then. With no size set, the canvas measures 1280 by 720
 * and y grows downwards.
 */
#include <gtest/gtest.h>

#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace {
class RectTransformTest : public EngineFixture {
protected:
    void TearDown() override {
        // Screen keeps its size in static state, so a size set by one test would carry over into
        // the next without this reset.
        Screen::Reset();
        EngineFixture::TearDown();
    }

    GameObject* canvas = nullptr;

    void MakeCanvas() {
        engine->Build([&] {
            canvas = Make("Canvas");
            canvas->AddComponent<Canvas>();
        });
    }

    Image* Widget(GameObject* parent, const std::function<void(RectTransform&)>& layout) {
        Image* image = nullptr;
        engine->Build([&] {
            GameObject* o = Make("widget", parent);
            // The rect is added and laid out before the Image, within one Build, so the object is
            // complete when Build returns.
            layout(*o->AddComponent<RectTransform>());
            image = o->AddComponent<Image>();
        });
        return image;
    }
};

void ExpectRect(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

TEST_F(RectTransformTest, AnchorsLayOutAHud) {
    MakeCanvas();
    struct Case {
        const char* what;
        std::function<void(RectTransform&)> layout;
        Rect expected;
    };
    // The expected rects follow from the 1280x720 canvas. Place pivots at the anchor too: 20 in
    // from the right edge gives 1280 - 20 - 200 = 1060. Stretch takes left, top, right and bottom
    // insets: 1280 - 10 - 10 = 1260 wide and 720 - 650 - 20 = 50 high.
    const Case cases[] = {
        {"stage text, top-left",
         [](RectTransform& r) {
             r.Place({0, 0}, {20, 10}, {200, 40});
         },
         {20, 10, 200, 40}},
        {"score, top-right",
         [](RectTransform& r) {
             r.Place({1, 0}, {-20, 10}, {200, 40});
         },
         {1060, 10, 200, 40}},
        {"panel, centred",
         [](RectTransform& r) {
             r.Place({0.5f, 0.5f}, {0, 0}, {400, 300});
         },
         {440, 210, 400, 300}},
        {"button, bottom centre",
         [](RectTransform& r) {
             // Half the width lies left of the middle, 640 - 120 = 520, and the bottom edge sits
             // 30 up, so y is 720 - 30 - 60 = 630.
             r.Place({0.5f, 1}, {0, -30}, {240, 60});
         },
         {520, 630, 240, 60}},
        {"bar across the bottom", [](RectTransform& r) { r.Stretch(10, 650, 10, 20); }, {10, 650, 1260, 50}},
        {"centred anchor, top-left pivot",
         [](RectTransform& r) {
             // With a top-left pivot the size does not shift the rect, which starts at 640 + 5,
             // 360 + 5.
             r.anchorMin = r.anchorMax = {0.5f, 0.5f};
             r.pivot = {0, 0};
             r.anchoredPosition = {5, 5};
             r.sizeDelta = {10, 10};
         },
         {645, 365, 10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRect(Widget(canvas, c.layout)->CanvasRect(), c.expected);
    }
}

TEST_F(RectTransformTest, ChildrenLayOutInsideTheirParent) {
    MakeCanvas();
    Image* panel = Widget(canvas, [](RectTransform& r) { r.Place({0.5f, 0.5f}, {0, 0}, {400, 300}); });
    Image* close = Widget(panel->gameObject, [](RectTransform& r) { r.Place({1, 0}, {-10, 10}, {30, 30}); });
    // The panel spans x 440 to 840 from y 210, so x is 840 - 10 - 30 and y is 210 + 10.
    ExpectRect(close->CanvasRect(), {800, 220, 30, 30});

    // An object without a rect of its own fills its parent's.
    GameObject* group = nullptr;
    engine->Build([&] { group = Make("group", panel->gameObject); });
    Image* inGroup = Widget(group, [](RectTransform& r) { r.Stretch(); });
    ExpectRect(inGroup->CanvasRect(), {440, 210, 400, 300});
}

TEST_F(RectTransformTest, LocalPositionAndScaleMoveAndPulseTheRect) {
    MakeCanvas();
    Image* w = Widget(canvas, [](RectTransform& r) { r.Place({0.5f, 0.5f}, {0, 0}, {100, 50}); });
    w->transform().SetLocalScale({2, 2, 1});  // about the pivot, the centre here
    // Unscaled the rect is at 590,335; doubling it about its centre moves the corner 50 left and
    // 25 up.
    ExpectRect(w->CanvasRect(), {540, 310, 200, 100});
    w->transform().SetLocalPosition({10, -20, 0});
    // The local position is added as it stands, not multiplied by the scale of 2.
    ExpectRect(w->CanvasRect(), {550, 290, 200, 100});
}

TEST_F(RectTransformTest, TheCanvasScalesToTheViewport) {
    MakeCanvas();
    Image* score = Widget(canvas, [](RectTransform& r) { r.Place({1, 0}, {-20, 10}, {200, 40}); });
    Screen::SetSize(1920, 1080);
    // Both sides grew by 1.5, so x is 1060 * 1.5 = 1590 and y is 10 * 1.5 = 15.
    ExpectRect(score->ScreenRect(), {1590, 15, 300, 60});
    Canvas* c = canvas->GetComponent<Canvas>();
    EXPECT_FLOAT_EQ(c->ScaleFactor(), 1.5f);
    EXPECT_FLOAT_EQ(c->ScreenToCanvas({1920, 1080}).x, 1280);

    // A wider viewport than the reference: the canvas grows sideways, anchors follow the edges.
    Screen::SetSize(1600, 720);
    // The width ratio is 1.25 but the height ratio is 1, and the factor stays at 1. The right edge
    // is now at 1600, so x is 1600 - 20 - 200 = 1380.
    EXPECT_FLOAT_EQ(c->ScaleFactor(), 1);
    ExpectRect(score->ScreenRect(), {1380, 10, 200, 40});
}
}  // namespace
