/*
 * Builds the options panel and connects its widgets to an Options component placed on that same
 * panel. Control runs one way: a slider, toggle or button calls a method of Options, which in turn
 * holds references to the sliders, captions and confirm box it works with. No setting is read or
 * stored here, and the sliders get a range but no starting value. The achievement wipe takes two
 * presses, one to ask and one in a confirm box that starts hidden.
 */
#include "scenes/StartPageTabs.h"

#include <functional>
#include <string>

#include "frontend/Options.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/SceneKit.h"
#include "scenes/StartPageKit.h"
#include "scenes/StartPageValues.h"

using namespace SceneKit;
using namespace StartPageKit;
using namespace StartPageValues;

namespace {
// Lays out one row: the label spans x 60 to 360 and the slider starts at 380. The slider is 38
// high and set 6 lower, which centres it in the 50 high label.
Slider* OptionSlider(GameObject* panel, const char* name, const char* label, float y, float min, float max,
                     std::function<void()> moved) {
    Label(panel, (std::string(name) + "Label").c_str(), {0, 0}, {60, y}, {300, 50}, label, 26);
    auto* s = UiObject(panel, name, {0, 0}, {380, y + 6}, {560, 38})->AddComponent<Slider>();
    s->minValue = min;
    s->maxValue = max;
    // The new value is dropped because the handlers take no argument.
    s->onValueChanged.AddListener([moved = std::move(moved)](float) { moved(); });
    return s;
}
}  // namespace

namespace StartPageTabs {

// Tab 2: volumes, flight tuning, the comfort toggles, save, back and the achievement wipe.
GameObject* BuildOptions(GameObject* canvas, GameObject* mainMenu, GameObject* title) {
    GameObject* panel = Box(canvas, "OptionsPanel", {0.5f, 0.5f}, {0, 0}, {1040, 640});
    auto* options = panel->AddComponent<Options>();
    options->homePage = mainMenu;
    options->gameTitle = title;
    Label(panel, "OptionsTitle", {0.5f, 0}, {0, 18}, {600, 60}, "Options", 44, TextAnchor::MiddleCenter, true,
          kGold);
    options->musicSlider = OptionSlider(panel, "MusicSlider", "Music", 92, 0, 1, [options = Ref(options)] {
        if (options) options->MusicVolume();
    });
    options->sFXSlider = OptionSlider(panel, "SFXSlider", "Effects", 148, 0, 1, [options = Ref(options)] {
        if (options) options->SFXVolume();
    });
    options->weatherSlider =
        OptionSlider(panel, "WeatherSlider", "Weather", 204, 0, 1, [options = Ref(options)] {
            if (options) options->WeatherVolume();
        });
    // The step from the row above is 70 instead of 56, which sets the two flight sliders apart
    // from the three volumes.
    options->thrustSlider = OptionSlider(panel, "ThrustSlider", "Rocket thrust", 274, thrustMin, thrustMax,
                                         [options = Ref(options)] {
                                             if (options) options->ThrustValue();
                                         });
    options->weightSlider = OptionSlider(panel, "WeightSlider", "Pilot weight", 330, weightMin, weightMax,
                                         [options = Ref(options)] {
                                             if (options) options->WeightValue();
                                         });
    Label(panel, "FlightHint", {0.5f, 0}, {0, 382}, {900, 30},
          "Thrust and weight take effect in your next run", 20, TextAnchor::MiddleCenter, false,
          {1, 1, 1, 0.7f});
    // Each row pairs a button with the Options field that receives its caption and the method it
    // calls. The caption is held by address, so the loop can fill the field once the button
    // exists.
    const struct {
        const char* name;
        Ref<Text>* caption;
        void (Options::*toggle)();
    } toggles[] = {{"PauseWhenAwayButton", &options->pauseCaption, &Options::TogglePauseWhenAway},
                   {"ReduceShakeButton", &options->shakeCaption, &Options::ToggleReduceShake},
                   {"ReduceFlashesButton", &options->flashCaption, &Options::ToggleReduceFlashes}};
    // Offset of the button's centre from the middle of the panel: -325, 0, then 325. With a width
    // of 310 this leaves gaps of 15, and the row spans -480 to 480 inside a panel reaching 520
    // each way.
    float x = -325;
    for (const auto& t : toggles) {
        // The blank caption is a placeholder: after creation the button's Text is looked up and
        // stored in the Options field, so that Options can write the wording.
        Button* b = MenuButton(
            panel, t.name, " ", {0.5f, 0}, {x, 430}, {310, 60}, kOrange,
            [options = Ref(options), toggle = t.toggle] {
                // The method pointer is applied to the raw pointer from Get(), after the reference
                // has been tested.
                if (options) (options.Get()->*toggle)();
            },
            21);
        *t.caption = b->gameObject->GetComponentInChildren<Text>(true);
        x += 325;
    }
    MenuButton(panel, "SaveButton", "Save", {1, 1}, {-40, -30}, {220, 70}, kGreen, [options = Ref(options)] {
        if (options) options->Save();
    });
    // Offset 280 is Save's margin of 40 plus its width of 220 and a gap of 20.
    MenuButton(panel, "OptionsBackButton", "Back", {1, 1}, {-280, -30}, {180, 70}, kGrey,
               [options = Ref(options)] {
                   if (options) options->Back();
               });
    MenuButton(
        panel, "WipeAchievementsButton", "Wipe achievements", {0, 1}, {40, -30}, {320, 70}, kRed,
        [options = Ref(options)] {
            if (options) options->AskWipeAchievements();
        },
        24);

    // A child of the options panel, so closing the panel takes an open question off the screen
    // with it.
    GameObject* confirm =
        Box(panel, "WipeConfirmPanel", {0.5f, 0.5f}, {0, 0}, {640, 300}, {0.3f, 0.08f, 0.1f, 1});
    Label(confirm, "WipeConfirmText", {0.5f, 0}, {0, 30}, {580, 120},
          "Wipe every achievement and reward?\nThis cannot be undone.", 28, TextAnchor::MiddleCenter, true);
    MenuButton(confirm, "WipeConfirmButton", "Wipe", {0, 1}, {40, -30}, {220, 70}, kRed,
               [options = Ref(options)] {
                   if (options) options->ConfirmWipe();
               });
    MenuButton(confirm, "WipeCancelButton", "Keep them", {1, 1}, {-40, -30}, {240, 70}, kGreen,
               [options = Ref(options)] {
                   if (options) options->CancelWipe();
               });
    confirm->SetActive(false);
    options->wipeConfirm = confirm;
    return panel;
}

}  // namespace StartPageTabs
