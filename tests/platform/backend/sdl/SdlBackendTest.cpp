#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Assets.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "scenes/SandboxScene.h"
#include "support/AllocationCounter.h"
#include "support/EngineFixture.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {
// The display's libraries keep state for the life of the process (dbus), and Mesa's
// shader compiler keeps caches that read as leaked once its driver is unloaded at exit;
// none of it is ours to free. The leak checker skips what is allocated while a window
// is open; the steady-frame test below pins that our drawing allocates nothing at all.
// Tests run side by side in separate processes: each gets its own scratch files.
std::filesystem::path Scratch(const std::string& name) {
    return std::filesystem::path(::testing::TempDir()) /
           ("skybolt_" + std::to_string(::getpid()) + "_" + name);
}

void IgnoreLibraryLeaks(bool ignore) {
#if defined(__SANITIZE_ADDRESS__)
    if (ignore)
        __lsan_disable();
    else
        __lsan_enable();
#else
    (void)ignore;
#endif
}

struct Rgb {
    int r, g, b;
};
Rgb ToRgb(std::uint32_t argb) {
    return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
            static_cast<int>(argb & 0xFF)};
}
bool Near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// These run in a real window: under xvfb-run in the test suite, skipped without a display.
class SdlBackendTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        IgnoreLibraryLeaks(true);
        if (!Open({})) GTEST_SKIP() << "no display: " << error;
    }
    void TearDown() override {
        backend.reset();
        IgnoreLibraryLeaks(false);
        EngineFixture::TearDown();
    }

    bool Open(WindowOptions options) {
        backend.reset();
        options.vsync = false;
        options.frameCap = 0;
        backend = SdlBackend::Create(*engine, options, error);
        return backend != nullptr;
    }

    void BuildSandbox() { engine->Build(BuildSandboxScene); }

    Vector2 CentreOf(const char* widget) {
        Widget* w = engine->Ui().FindWidget(widget);
        EXPECT_NE(w, nullptr) << widget;
        if (!w) return {};
        const Rect r = w->ScreenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

    void Capture() {
        ASSERT_TRUE(backend->CapturePixels(pixels, width, height));
        ASSERT_EQ(pixels.size(), static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    }
    Rgb At(int x, int y) const { return ToRgb(pixels[static_cast<std::size_t>(y) * width + x]); }
    // Pixels of a viewport area (the viewport is the whole window at 1280x720).
    int CountIn(int x0, int y0, int x1, int y1, bool (*test)(Rgb)) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(At(x, y));
        return n;
    }

    std::string error;
    std::unique_ptr<SdlBackend> backend;
    std::vector<std::uint32_t> pixels;
    int width = 0, height = 0;
};

TEST_F(SdlBackendTest, TheSandboxDrawsSpritesWidgetsAndText) {
    BuildSandbox();
    Frames(3);
    Capture();
    ASSERT_EQ(width, 1280);
    ASSERT_EQ(height, 720);

    std::set<std::uint32_t> colours(pixels.begin(), pixels.end());
    EXPECT_GT(colours.size(), 200u) << "gradients, tints and text edges give many colours";

    // Open sky between the far cloud and the hills is the camera's background.
    EXPECT_TRUE(Near(At(1000, 250), {120, 180, 235}, 3));
    // The star (world (-5.5, 2.6), 2 units wide at 72 px a unit) is a yellow shape in its square.
    EXPECT_GT(CountIn(172, 98, 316, 242, [](Rgb c) { return c.r > 200 && c.g > 130 && c.b < 120; }), 2500);
    // The hills fill the bottom of the world.
    const Rgb hill = At(640, 700);
    EXPECT_TRUE(hill.g > hill.r && hill.g > hill.b) << hill.r << "," << hill.g << "," << hill.b;
    // The title's light glyphs stand on the sky in the top-left corner.
    EXPECT_GT(CountIn(24, 16, 524, 60, [](Rgb c) { return c.r > 215 && c.g > 215 && c.b > 215; }), 150);
    // The canvas draws over the world: the dark translucent panel across the bottom.
    const Rgb panel = At(605, 544);
    EXPECT_LT(panel.r + panel.g + panel.b, 250) << panel.r << "," << panel.g << "," << panel.b;

    const std::string path = Scratch("sandbox.png").string();
    ASSERT_TRUE(backend->SaveScreenshot(path));
    std::ifstream png(path, std::ios::binary);
    char signature[4] = {};
    png.read(signature, 4);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    std::error_code ec;
    EXPECT_GT(std::filesystem::file_size(path, ec), 10000u);
    std::filesystem::remove(path);
}

TEST_F(SdlBackendTest, AMouseClickInTheWindowFiresTheButton) {
    BuildSandbox();
    Frames(1);
    const Vector2 button = CentreOf("ClickButton");
    backend->PushMouseButton(button, true);
    Frames(1);
    backend->PushMouseButton(button, false);
    Frames(1);
    auto* clicks = engine->Find("Clicks")->GetComponent<Text>();
    EXPECT_EQ(clicks->text, "Clicks: 1");

    // The disabled button next to it doesn't react.
    const Vector2 disabled = CentreOf("DisabledButton");
    backend->PushMouseButton(disabled, true);
    backend->PushMouseButton(disabled, false);
    Frames(1);
    EXPECT_EQ(clicks->text, "Clicks: 1");
}

TEST_F(SdlBackendTest, AFingerIsOneTapAndTouchMadeMouseEventsAreDropped) {
    BuildSandbox();
    Frames(1);
    const Vector2 at{900, 300};
    backend->PushFinger(at, true);
    backend->PushMouseButton(at, true, /*fromTouch=*/true);
    Frames(1);
    EXPECT_EQ(engine->Input().TapsThisFrame(), 1);
    EXPECT_NEAR(engine->Input().Pointer().x, at.x, 1);
    EXPECT_NEAR(engine->Input().Pointer().y, at.y, 1);
    backend->PushFinger(at, false);
    backend->PushMouseButton(at, false, true);
    Frames(1);
    EXPECT_FALSE(engine->Input().PointerHeld());

    backend->PushMouseButton(at, true);
    Frames(1);
    EXPECT_EQ(engine->Input().TapsThisFrame(), 1);
}

TEST_F(SdlBackendTest, ALetterboxedWindowKeepsTheWorldsShapeAndPointer) {
    WindowOptions tall;
    tall.width = 900;
    tall.height = 700;
    if (!Open(tall)) GTEST_SKIP() << error;
    BuildSandbox();
    Frames(1);
    EXPECT_EQ(Screen::Width(), 900);
    EXPECT_NEAR(Screen::Height(), 506, 1);
    // World units keep their size in viewport terms: still 5 units from centre to top.
    EXPECT_NEAR(Camera::Main()->ScreenToWorldPoint({0, 0, 0}).y, 5, 1e-3f);

    Capture();
    ASSERT_EQ(width, 900);
    EXPECT_TRUE(Near(At(450, 20), {0, 0, 0}, 0)) << "the bar above the viewport is black";
    EXPECT_TRUE(Near(At(450, 680), {0, 0, 0}, 0)) << "and the one below";

    const Vector2 button = CentreOf("ClickButton");
    backend->PushMouseButton(button, true);
    Frames(1);
    backend->PushMouseButton(button, false);
    Frames(1);
    EXPECT_EQ(engine->Find("Clicks")->GetComponent<Text>()->text, "Clicks: 1");

    // A finger lands where it touches too, bars or not (a phone held upright is all bars).
    backend->PushFinger(button, true);
    Frames(1);
    EXPECT_NEAR(engine->Input().Pointer().x, button.x, 1);
    EXPECT_NEAR(engine->Input().Pointer().y, button.y, 1);
    backend->PushFinger(button, false);
    Frames(1);
    EXPECT_EQ(engine->Find("Clicks")->GetComponent<Text>()->text, "Clicks: 2");
}

TEST_F(SdlBackendTest, TextIsRenderedOnlyWhenItChanges) {
    BuildSandbox();
    Frames(5);
    const int settled = backend->GetStats().textRenders;
    EXPECT_GT(settled, 5);
    Frames(30);
    EXPECT_EQ(backend->GetStats().textRenders, settled);

    const Vector2 button = CentreOf("ClickButton");
    backend->PushMouseButton(button, true);
    backend->PushMouseButton(button, false);
    Frames(3);
    EXPECT_EQ(backend->GetStats().textRenders, settled + 1) << "only the click counter changed";
    // The turning star keeps its one rasterisation.
    const int rasters = backend->GetStats().spriteRasters;
    Frames(30);
    EXPECT_EQ(backend->GetStats().spriteRasters, rasters);
}

TEST_F(SdlBackendTest, SteadyDrawingDoesNotReachTheHeap) {
    BuildSandbox();
    Frames(60);
    const std::size_t before = AllocationCounter::Count();
    Frames(120);
    EXPECT_EQ(AllocationCounter::Count() - before, 0u);
    EXPECT_GT(backend->GetStats().spritesDrawn, 4);
    EXPECT_GT(backend->GetStats().widgetsDrawn, 10);
}

TEST_F(SdlBackendTest, MissingAndBrokenSpritesDrawACheckerAndLogOnce) {
    // A private asset folder with a broken file.
    const std::filesystem::path dir = Scratch("assets");
    std::filesystem::create_directories(dir / "sprites");
    std::ofstream(dir / "sprites" / "broken.svg") << "this is not an svg";
    const std::string previous = Assets::Directory();
    Assets::Use(dir.string());

    engine->Build([&] {
        GameObject* cam = Make("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>()->backgroundColor = {0, 0, 1, 1};
        for (const char* name : {"missing", "missing", "broken"}) {
            auto* s = Make(name)->AddComponent<SpriteRenderer>();
            s->sprite = name;
            s->size = {3, 3};
            s->color = {0, 1, 0, 1};  // the checker ignores the tint so it stays visible
        }
        Make("missing")->transform.SetPosition({-4, 0, 0});
    });
    Frames(3);
    Capture();
    Assets::Use(previous);
    std::filesystem::remove_all(dir);

    int missingLines = 0, brokenLines = 0;
    for (const std::string& line : Log::Captured()) {
        missingLines += line.find("Sprite missing") != std::string::npos;
        brokenLines += line.find("Sprite broken") != std::string::npos;
    }
    EXPECT_EQ(missingLines, 1);
    EXPECT_EQ(brokenLines, 1);
    // Magenta and black cells over the centre.
    const int magenta = CountIn(560, 280, 720, 440, [](Rgb c) { return c.r > 240 && c.g < 15 && c.b > 240; });
    const int black = CountIn(560, 280, 720, 440, [](Rgb c) { return c.r < 15 && c.g < 15 && c.b < 15; });
    EXPECT_GT(magenta, 5000);
    EXPECT_GT(black, 5000);
}
TEST_F(SdlBackendTest, WithoutAFontTextIsLeftOutAndSaidOnce) {
    // A font configuration with no fonts in it, read when the next window opens.
    const std::filesystem::path conf = Scratch("fonts.conf");
    std::ofstream(conf) << "<?xml version=\"1.0\"?><fontconfig></fontconfig>";
    const char* old = std::getenv("FONTCONFIG_FILE");
    const std::string previous = old ? old : "";
    setenv("FONTCONFIG_FILE", conf.c_str(), 1);
    Log::StartCapture();
    const bool opened = Open({});
    if (old)
        setenv("FONTCONFIG_FILE", previous.c_str(), 1);
    else
        unsetenv("FONTCONFIG_FILE");
    std::filesystem::remove(conf);
    if (!opened) GTEST_SKIP() << error;

    BuildSandbox();
    Frames(3);
    EXPECT_EQ(backend->GetStats().textRenders, 0);
    EXPECT_GT(backend->GetStats().widgetsDrawn, 10);
    int lines = 0;
    for (const std::string& line : Log::Captured()) lines += line.find("Text is off") != std::string::npos;
    EXPECT_EQ(lines, 1);
}
}  // namespace

TEST_F(SdlBackendTest, TheWindowCarriesTheGamesIconAndGoesOnWithoutOne) {
    EXPECT_TRUE(backend->HasIcon());

    const std::filesystem::path dir = Scratch("no-icon-assets");
    std::filesystem::create_directories(dir / "sprites");
    std::filesystem::create_directories(dir / "sounds");
    const std::string previous = Assets::Directory();
    Assets::Use(dir.string());
    Log::StartCapture();
    const bool opened = Open({});
    Assets::Use(previous);
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(opened) << error;
    EXPECT_FALSE(backend->HasIcon());
    int lines = 0;
    for (const std::string& line : Log::Captured()) lines += line.find("no icon") != std::string::npos;
    EXPECT_EQ(lines, 1);
    BuildSandbox();
    Frames(2);
    EXPECT_GT(backend->GetStats().widgetsDrawn, 10);
}
