#pragma once
#include <string>

#include "frontend/HomePageUI.h"
#include "platform/services/Network.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/SceneFixture.h"

// The real home page, with the network up unless a test says otherwise; widgets are
// operated by their names, as a player's finger or an input script would.
class HomePageFixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Network::SetMode(Network::Mode::On);
    }
    void TearDown() override {
        Network::SetMode(Network::Mode::Auto);
        SceneFixture::TearDown();
    }
    void OpenHomePage() {
        Load("StartPage");
        Frames(1);
        home = engine->FindObjectOfType<HomePageUI>();
        ASSERT_NE(home, nullptr);
    }
    template <class W>
    W* Widget(const std::string& name) {
        GameObject* o = engine->Find(name);
        return o ? o->GetComponent<W>() : nullptr;
    }
    // Clicks an active button by name; false when there is none to click.
    bool Click(const std::string& name) {
        auto* b = Widget<Button>(name);
        const bool clicked = b && b->Click();
        Frames(1);
        return clicked;
    }
    std::string TextOf(const std::string& name) {
        auto* t = Widget<Text>(name);
        return t ? t->text : "<none>";
    }
    void TypeName(const std::string& name) {
        ASSERT_NE(home->nameInput.Get(), nullptr);
        home->nameInput->SetText(name);
    }

    HomePageUI* home = nullptr;
};
