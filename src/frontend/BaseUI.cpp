/*
 * Gives the screens a common start: both ad game identifiers are initialised and the time scale
 * returns to 1, so a screen entered from a paused game doesn't begin frozen. Without an
 * AudioController, button clicks are silent.
 */
#include "frontend/BaseUI.h"

#include "frontend/AdConfig.h"
#include "frontend/AudioController.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/AdService.h"
#include "platform/services/App.h"

void BaseUI::Start() {
    Component::Start();
    AdService& ads = AdService::Current();
    ads.Initialize(AdConfig::GameIdOne(), AdConfig::TestMode());
    ads.Initialize(AdConfig::GameIdTwo(), AdConfig::TestMode());
    Log::Debug("Advertisement Loaded");
    Time::SetTimeScale(1);
}

void BaseUI::ButtonClickAudio() {
    if (AudioController::instance) AudioController::instance->PlayAudioUI("Click");
}

void BaseUI::ExitApp() {
    Log::Debug("Game Exit");
    ButtonClickAudio();
    App::Quit();
}
