/*
 * Checks an orthographic camera's conversion between screen pixels and world units, and how the
 * main camera is chosen. MakeCamera builds a tagged camera in the fixture's engine, and the
 * expected points follow from the screen size and from orthographicSize, which is half the visible
 * height. The screen size is static state shared by the tests, so it is reset after each one.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "support/EngineFixture.h"

namespace {
class CameraTest : public EngineFixture {
protected:
    // Without the reset, a size set by one test would reach the next; the round-trip test relies
    // on the default of 1280 by 720.
    void TearDown() override {
        Screen::Reset();
        EngineFixture::TearDown();
    }

    Camera* MakeCamera(const char* name, const char* tag = "MainCamera", float size = 5) {
        Camera* cam = nullptr;
        engine->Build([&] {
            GameObject* o = Make(name);
            o->SetTag(tag);
            cam = o->AddComponent<Camera>();
            cam->orthographicSize = size;
        });
        return cam;
    }
};

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST_F(CameraTest, ScreenCornersAreTheWorldsHalfSize) {
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{1280, 720}, Case{1920, 1080}, Case{800, 450}, Case{1000, 1000}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen::SetSize(c.width, c.height);
        Camera* cam = MakeCamera("Main Camera");
        const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
        // At 1280 by 720 this is 5 * 1280 / 720 = 8.889, while the square screen gives 5.
        const float halfWidth = 5 * w / h;
        EXPECT_NEAR(cam->HalfWidth(), halfWidth, 1e-4f);
        // Screen y points down, world y up: the top-right of the screen is (+w, +h).
        ExpectNear(cam->ScreenToWorldPoint({w, 0, 0}), {halfWidth, 5, 0});
        ExpectNear(cam->ScreenToWorldPoint({0, 0, 0}), {-halfWidth, 5, 0});
        ExpectNear(cam->ScreenToWorldPoint({0, h, 0}), {-halfWidth, -5, 0});
        ExpectNear(cam->ScreenToWorldPoint({w, h, 0}), {halfWidth, -5, 0});
        ExpectNear(cam->ScreenToWorldPoint({w / 2, h / 2, 0}), {0, 0, 0});
        ExpectNear(cam->WorldToScreenPoint({halfWidth, -5, 0}), {w, h, 0});
        // Each pass makes its own camera, so the old one is destroyed and a frame is run to carry
        // that out.
        Destroy(cam->gameObject);
        Frames(1);
    }
}

TEST_F(CameraTest, ConversionsRoundTripAndFollowTheCamera) {
    Camera* cam = MakeCamera("Main Camera", "MainCamera", 7.5f);
    cam->transform().SetPosition({2, -1, -10});  // a shake moves the camera
    // The screen centre maps to the camera's x and y. Depth comes from the point passed in, not
    // from the camera's -10.
    ExpectNear(cam->ScreenToWorldPoint({640, 360, 0}), {2, -1, 0});
    for (const Vector3 p : {Vector3{0, 0, 0}, Vector3{-9.3f, 4.2f, 3}, Vector3{15, -20, -1}}) {
        ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p)), p);
        EXPECT_FLOAT_EQ(cam->WorldToScreenPoint(p).z, p.z);
    }
    // 720 pixels over a visible height of 2 * 7.5 = 15 units gives 48.
    EXPECT_NEAR(cam->PixelsPerUnit(), 720 / 15.0f, 1e-4f);
}

TEST_F(CameraTest, MainIsTheFirstActiveCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* untagged = MakeCamera("Spare", "Untagged");
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* first = MakeCamera("First");
    Camera* second = MakeCamera("Second");
    EXPECT_EQ(Camera::Main(), first);

    first->gameObject->SetActive(false);
    EXPECT_EQ(Camera::Main(), second);
    // Disabling the component counts like deactivating the object. The untagged camera is still
    // active but does not step in.
    second->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    first->gameObject->SetActive(true);
    EXPECT_EQ(Camera::Main(), first);

    Destroy(first->gameObject);
    Frames(1);
    // Second is still disabled, so destroying First leaves no candidate.
    EXPECT_EQ(Camera::Main(), nullptr);
    (void)untagged;
}
}  // namespace
