#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/services/Network.h"
#include "platform/services/WindowAdProvider.h"
#include "support/WindowFixture.h"

namespace {
class HomePageWindowTest : public WindowFixture {
protected:
    void TearDown() override {
        Network::SetMode(Network::Mode::Auto);
        WindowFixture::TearDown();
    }
};

// Our advertisement panel is drawn over the whole home page while it plays, and the page
// comes back when it ends.
TEST_F(HomePageWindowTest, TheAdvertisementPanelCoversTheHomePageWhileItPlays) {
    if (!window) return;
    Network::SetMode(Network::Mode::On);
    WindowAdProvider provider;
    provider.videoLength = 2;  // long enough to look at, short enough for the suite
    provider.Initialize("4120512", true);
    AdService::SetCurrent(&provider);
    Load("StartPage");
    Frames(10);
    const auto page = Capture();
    provider.Show("video", nullptr);
    for (int i = 0; i < 30; ++i) {
        engine->RunFrame(kFrame);
        provider.Update(Time::UnscaledDeltaTime());
    }
    const auto ad = Capture();
    EXPECT_GT(Changed(page, ad, 0, 0, 1, 1), 0.3) << "the showcase replaces the page";
    EXPECT_GT(Changed(page, ad, 0.3, 0.3, 0.7, 0.7), 0.3) << "the menu in the middle is covered";
    for (int i = 0; i < static_cast<int>(provider.videoLength / kFrame) + 10; ++i) {
        engine->RunFrame(kFrame);
        provider.Update(Time::UnscaledDeltaTime());
    }
    EXPECT_FALSE(provider.IsShowing());
    Frames(2);
    EXPECT_LT(Changed(page, Capture(), 0.3, 0.3, 0.7, 0.7), 0.05) << "the menu is back";
    AdService::SetCurrent(&ads);
}
}  // namespace
