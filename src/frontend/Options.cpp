/*
 * Edits the player's options and either stores or discards them when the panel closes. Thrust,
 * weight and the comfort choices are held in fields until Save writes them, whereas the volume
 * sliders change the AudioController at once. Back therefore has the controller reload its audio
 * before it refills the fields and sliders from it. The achievement wipe stands apart from both:
 * it has its own confirmation and writes to the store immediately.
 */
#include "frontend/Options.h"

#include "frontend/AudioController.h"
#include "frontend/DesktopSettings.h"
#include "platform/core/Log.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/StoredKeys.h"

namespace {
// The achievement wipe, in this order; the per-difficulty IronMan keys, statistics,
// score, options and the advertisement counter stay.
constexpr const char* kWiped[] = {"AchievementPoints",
                                  "RedHelmet",
                                  "CheatDeath",
                                  "SecondWind",
                                  "PoisonResistant",
                                  "SharpShooter",
                                  "3Critical",
                                  "AirDrop",
                                  "Flock",
                                  "WeaponUpgrade",
                                  "Flawless",
                                  "FlawlessPassive",
                                  "BrutalModeComplete",
                                  "BrutalPassive",
                                  "OnePercent",
                                  "OnePercentPassive",
                                  "IronMan",
                                  "IronManPassive",
                                  "BrutalFlawless",
                                  "BrutalFlawlessPassive",
                                  "BrutalFirstBossKill",
                                  "BrutalSecondBossKill",
                                  "BrutalThirdBossKill",
                                  "BrutalFourthBossKill",
                                  "BrutalFirstBossKillPassive",
                                  "BrutalSecondBossKillPassive",
                                  "BrutalThirdBossKillPassive",
                                  "BrutalFourthBossKillPassive",
                                  "EasyModeComplete",
                                  "NormalModeComplete",
                                  "HardModeComplete",
                                  "ContractPoison",
                                  "RareLootParachute",
                                  "RareLootFlock",
                                  "PowerConsumed",
                                  "PowerPots"};
// Stops the build when a key is added or lost by accident; a deliberate change to the list must
// change the count with it.
static_assert(sizeof kWiped / sizeof kWiped[0] == 36);

// A missing slider gives the current value back, so the handlers below then write what was already
// there.
float ValueOf(const Ref<Slider>& s, float fallback) { return s ? s->Value() : fallback; }
// Set without notifying, so loading values does not run the change handlers as if the player had
// moved the slider.
void SetSlider(const Ref<Slider>& s, float v) {
    if (s) s->SetValueWithoutNotify(v);
}
void Caption(const Ref<Text>& t, const char* what, bool on) {
    if (t) t->SetText(std::string(what) + (on ? ": On" : ": Off"));
}
}  // namespace

void Options::Awake() {
    Component::Awake();
    // The panel is the object this component sits on, so Close hides the component's own object.
    optionsPanel = gameObject;
}

// Not the base step: the home page's own screen sets up the advertisements.
void Options::Start() {
    Component::Start();
    LoadValues();
}

// Brings fields, sliders and captions in line with what is in force. Volumes come from the
// AudioController, the rest from the store, with 300 and 0.75 for thrust and weight that were
// never saved. It overwrites unsaved edits, which is exactly what Back needs.
void Options::LoadValues() {
    if (AudioController* audio = AudioController::instance) {
        SetSlider(musicSlider, audio->musicVol);
        SetSlider(sFXSlider, audio->sfxVol);
        SetSlider(weatherSlider, audio->weatherVol);
    }
    playerThrust = Prefs::GetFloat(StoredKeys::PlayerThrust, 300);
    playerWeight = Prefs::GetFloat(StoredKeys::PlayerWeight, 0.75f);
    SetSlider(thrustSlider, playerThrust);
    SetSlider(weightSlider, playerWeight);
    pauseWhenAway = DesktopSettings::PauseOnFocusLoss();
    reduceShake = DesktopSettings::ReduceShake();
    reduceFlashes = DesktopSettings::ReduceFlashes();
    ShowComfort();
}

// Captions follow the fields, not the store, so the player sees a choice that is still unsaved.
void Options::ShowComfort() {
    Caption(pauseCaption, "Pause when away", pauseWhenAway);
    Caption(shakeCaption, "Reduce shake", reduceShake);
    Caption(flashCaption, "Reduce flashes", reduceFlashes);
}

// Written straight to the controller, with the store untouched until SaveAudio. The current volume
// is the fallback, so a missing slider does not silence the music.
void Options::MusicVolume() {
    if (AudioController* audio = AudioController::instance)
        audio->musicVol = ValueOf(musicSlider, audio->musicVol);
}

void Options::SFXVolume() {
    if (AudioController* audio = AudioController::instance) audio->sfxVol = ValueOf(sFXSlider, audio->sfxVol);
}

void Options::WeatherVolume() {
    if (AudioController* audio = AudioController::instance)
        audio->weatherVol = ValueOf(weatherSlider, audio->weatherVol);
}

// Only the field changes; the stored thrust stays as it was until SaveControls.
void Options::ThrustValue() { playerThrust = ValueOf(thrustSlider, playerThrust); }

void Options::WeightValue() { playerWeight = ValueOf(weightSlider, playerWeight); }

// Flips the pending choice and its caption, as the next two toggles do. Pressing twice returns to
// the start, and leaving through Back discards it.
void Options::TogglePauseWhenAway() {
    ButtonClickAudio();
    pauseWhenAway = !pauseWhenAway;
    ShowComfort();
}

void Options::ToggleReduceShake() {
    ButtonClickAudio();
    reduceShake = !reduceShake;
    ShowComfort();
}

void Options::ToggleReduceFlashes() {
    ButtonClickAudio();
    reduceFlashes = !reduceFlashes;
    ShowComfort();
}

// Stores the three groups and then closes. The volumes need no copying here, since the sliders
// have already put them in the controller.
void Options::Save() {
    ButtonClickAudio();
    SaveAudio();
    SaveControls();
    SaveComfort();
    Close();
}

void Options::Back() {
    ButtonClickAudio();
    // Must come before LoadValues, which copies the volumes from the controller; the other way
    // round the sliders would show the abandoned settings.
    if (AudioController* audio = AudioController::instance) audio->LoadAudio();
    LoadValues();
    // An open wipe question is withdrawn too, or it would still be up when the panel is next
    // opened.
    CancelWipe();
    Close();
}

void Options::SaveAudio() {
    if (AudioController* audio = AudioController::instance) audio->SaveAudio();
}

void Options::SaveControls() {
    Prefs::SetFloat(StoredKeys::PlayerThrust, playerThrust);
    Prefs::SetFloat(StoredKeys::PlayerWeight, playerWeight);
}

// The choices are in force from here on, in this scene and the next.
void Options::SaveComfort() {
    DesktopSettings::SetPauseOnFocusLoss(pauseWhenAway);
    DesktopSettings::SetReduceShake(reduceShake);
    DesktopSettings::SetReduceFlashes(reduceFlashes);
}

// Changes only what is visible and saves nothing, so Save and Back must finish their own work
// first.
void Options::Close() {
    if (optionsPanel) optionsPanel->SetActive(false);
    if (homePage) homePage->SetActive(true);
    if (gameTitle) gameTitle->SetActive(true);
    if (informationButton) informationButton->SetActive(true);
}

// Only shows the question; nothing is erased until ConfirmWipe.
void Options::AskWipeAchievements() {
    ButtonClickAudio();
    if (wipeConfirm) wipeConfirm->SetActive(true);
}

void Options::CancelWipe() {
    if (wipeConfirm) wipeConfirm->SetActive(false);
}

void Options::ConfirmWipe() {
    WipeAchievements();
    CancelWipe();
    Log::Debug("Achievements wiped");
}

// Writes 0 instead of deleting, so the keys still exist afterwards and read as zero. It touches
// nothing beyond the list, and running it twice gives the same result.
void Options::WipeAchievements() {
    for (const char* key : kWiped) Prefs::SetInt(key, 0);
}
