#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "frontend/DesktopSettings.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "support/SceneFixture.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

// The play scene in a real window (under xvfb-run in the suite; skipped without a display).
class WindowFixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // Windows of tests side by side take the focus from each other.
        settings->SetInt(DesktopSettings::kPauseOnFocusLoss, 0);
#if defined(__SANITIZE_ADDRESS__)
        __lsan_disable();  // the display's libraries keep state for the life of the process
#endif
        WindowOptions w;
        w.vsync = false;
        w.frameCap = 0;
        std::string error;
        window = SdlBackend::Create(*engine, w, error);
        if (!window) GTEST_SKIP() << "no display: " << error;
    }
    void TearDown() override {
        window.reset();
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
        SceneFixture::TearDown();
    }
    std::vector<std::uint32_t> Capture() {
        std::vector<std::uint32_t> px;
        EXPECT_TRUE(window->CapturePixels(px, width, height));
        return px;
    }
    // Share of pixels in a box (fractions of the window) that differ between two captures.
    double Changed(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, double x0,
                   double y0, double x1, double y1) const {
        int changed = 0, total = 0;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x, ++total)
                changed +=
                    a[static_cast<std::size_t>(y * width + x)] != b[static_cast<std::size_t>(y * width + x)];
        return total ? static_cast<double>(changed) / total : 0;
    }
    // The stage label top-left is drawn in white over the pale sky.
    int StageTextPixels(const std::vector<std::uint32_t>& px) const {
        int bright = 0;
        for (int y = 0; y < height / 10; ++y)
            for (int x = 0; x < width / 6; ++x) {
                const std::uint32_t p = px[static_cast<std::size_t>(y * width + x)];
                bright += ((p >> 16) & 0xFF) > 245 && ((p >> 8) & 0xFF) > 245 && (p & 0xFF) > 245;
            }
        return bright;
    }
    std::unique_ptr<SdlBackend> window;
    int width = 0, height = 0;
};
