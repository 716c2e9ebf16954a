#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "scenes/SceneKit.h"
#include "support/AllocationCounter.h"
#include "support/WindowFixture.h"

// What the window draws, and what it spares itself: the real home page, and a still
// scene whose frames repeat.
namespace {
constexpr double kScreen = 1280.0 * 720.0;

class SdlDrawPassTest : public WindowFixture {
protected:
    // A camera over a sky of the camera's own colour, one sprite and one line of text.
    void BuildStill() {
        engine->Build([this] {
            Engine& e = Engine::Current();
            GameObject* cam = e.CreateObject("Main Camera");
            cam->SetTag("MainCamera");
            cam->AddComponent<Camera>()->orthographicSize = 5;
            star = SceneKit::SpriteObject(nullptr, "Star", "sandbox_star", {2, 2}, "Midground");
            GameObject* canvas = e.CreateObject("Canvas");
            SceneKit::MakeCanvas(canvas);
            label = SceneKit::AddText(SceneKit::UiObject(canvas, "Label", {0, 0}, {20, 20}, {400, 40}),
                                      "Hold still", 30, {1, 1, 1, 1}, TextAnchor::MiddleLeft);
        });
    }
    int Presented() const { return window->GetStats().framesPresented; }
    int Kept() const { return window->GetStats().framesKept; }

    GameObject* star = nullptr;
    Text* label = nullptr;
};

TEST_F(SdlDrawPassTest, TheHomePageCoversEachPixelAboutOnce) {
    Load("StartPage");
    Frames(30);
    const SdlBackend::Stats s = window->GetStats();
    // The opaque sky hides the camera's background: that fill is left out.
    EXPECT_NEAR(s.worldOpaquePixels / kScreen, 1.0, 0.01) << "the sky, drawn without blending";
    EXPECT_LT(s.worldBlendedPixels / kScreen, 0.5) << "hills and clouds";
    EXPECT_LT(s.canvasBlendedPixels / kScreen + s.canvasOpaquePixels / kScreen, 0.8)
        << "the menu: no full-screen layer nobody sees";
    EXPECT_LT(s.worldCalls + s.canvasCalls, 80);
    // The sky and the hills are rasterised at the size they are drawn: copied, not filtered.
    EXPECT_GT(s.worldCopiedPixels / kScreen, 1.1) << "the sky and the hills, pixel for pixel";
    EXPECT_LT(s.spriteRasters, 40) << "one raster each, no size chased frame after frame";
}

TEST_F(SdlDrawPassTest, ALargePictureThatKeepsGrowingIsNotRasterisedEveryFrame) {
    BuildStill();
    star->transform.SetLocalScale({3, 3, 1});  // 432 pixels square: an eighth of the view and more
    Frames(2);
    const int rasters = window->GetStats().spriteRasters;
    for (int i = 1; i <= 30; ++i) {
        star->transform.SetLocalScale(
            {3 + 0.01f * static_cast<float>(i), 3 + 0.01f * static_cast<float>(i), 1});
        Frames(1);
    }
    // A few sizes of its own, then the stepped rasters, which come every half octave.
    EXPECT_LE(window->GetStats().spriteRasters - rasters, 4);
}

TEST_F(SdlDrawPassTest, WhatMovedLessThanAPixelDrawsNoNewFrame) {
    BuildStill();
    Frames(3);
    const int presented = Presented();
    // 72 pixels a world unit: the star moves by a third of a pixel, and again.
    star->transform.SetLocalPosition({0.0046f, 0, 0});
    Frames(1);
    star->transform.SetLocalPosition({0.0046f, 0.0046f, 0});
    Frames(1);
    EXPECT_EQ(Presented(), presented) << "drawn on the same whole pixels as before";
    star->transform.SetLocalPosition({0.02f, 0.0046f, 0});
    Frames(1);
    EXPECT_EQ(Presented(), presented + 1) << "a pixel and a half: a new frame";
}

TEST_F(SdlDrawPassTest, AFrameLikeTheOneOnScreenIsNeitherDrawnNorPresented) {
    BuildStill();
    Frames(3);
    const int presented = Presented(), kept = Kept();
    EXPECT_GE(presented, 1);
    Frames(20);
    EXPECT_EQ(Presented(), presented) << "nothing moved, changed or came in";
    EXPECT_EQ(Kept(), kept + 20);

    // Anything that changes what a player sees is drawn.
    star->transform.SetLocalPosition({0.5f, 0, 0});
    Frames(1);
    EXPECT_EQ(Presented(), presented + 1) << "a sprite moved";
    label->text = "Still holding";
    Frames(1);
    EXPECT_EQ(Presented(), presented + 2) << "new text (a new texture where the old one may have been)";
    label->color = {1, 0.5f, 0.5f, 1};
    Frames(1);
    EXPECT_EQ(Presented(), presented + 3) << "a tint";
    Frames(5);
    EXPECT_EQ(Presented(), presented + 3);

    // The window coming back (or being uncovered) may have lost its picture.
    window->PushMinimised(false);
    Frames(1);
    EXPECT_EQ(Presented(), presented + 4);

    // A picture read back is the scene as it is, kept frames or not.
    const std::vector<std::uint32_t> a = Capture();
    Frames(1);
    EXPECT_EQ(Presented(), presented + 5) << "a frame drawn to be read back was not on screen";
    const std::vector<std::uint32_t> b = Capture();
    EXPECT_EQ(a, b);
}

TEST_F(SdlDrawPassTest, KeptFramesDoNotReachTheHeap) {
    BuildStill();
    Frames(10);
    const std::size_t before = AllocationCounter::Count();
    Frames(60);
    EXPECT_EQ(AllocationCounter::Count() - before, 0u);
}
}  // namespace
