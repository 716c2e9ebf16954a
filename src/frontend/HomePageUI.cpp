#include "frontend/HomePageUI.h"

#include "frontend/AudioController.h"
#include "game/ObjectPooler.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "progression/PlayerName.h"
#include "progression/StoredKeys.h"

void HomePageUI::Start() {
    BaseUI::Start();
    if (nameField) nameField->SetTextWithoutNotify(PlayerName::Clean(Prefs::GetString(StoredKeys::PlayerName)));
    if (difficultyDropdown)
        difficultyDropdown->SetValueWithoutNotify(
            Prefs::HasKey(StoredKeys::GameDifficulty) ? Prefs::GetInt(StoredKeys::GameDifficulty, 1) : 1);
    if (AudioController* audio = AudioController::instance) {
        audio->PlayAudioMusic("ThemeSoundTrack", true);
        audio->HomePageAudio();
    }
    InvokeRepeating([] { if (ObjectPooler::instance) ObjectPooler::instance->SpawnFromPool("Clouds"); }, 0, cloudPeriod);
}

void HomePageUI::StartGame() {
    ButtonClickAudio();
    const std::string name = PlayerName::Clean(nameField ? nameField->GetText() : std::string());
    if (name.empty()) {
        if (nameRequired) nameRequired->SetText("Name Required");
        return;
    }
    Prefs::SetString(StoredKeys::PlayerName, name);
    Prefs::SetInt(StoredKeys::GameDifficulty, difficultyDropdown ? difficultyDropdown->Value() : 1);
    if (AudioController* audio = AudioController::instance) audio->Stop("ThemeSoundTrack");
    SceneManager::LoadScene("MainNewSet");
}
