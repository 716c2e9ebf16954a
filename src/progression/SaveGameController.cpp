#include "progression/SaveGameController.h"

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/services/App.h"
#include "platform/storage/Files.h"
#include "progression/Pilot.h"
#include "progression/RunState.h"
#include "progression/SaveRecord.h"
#include "progression/SaveSystem.h"

namespace {
Pilot* ThePilot() { return RunState::inScene ? RunState::inScene->GetPilot() : nullptr; }
}  // namespace

void SaveGameController::Awake() {
    Component::Awake();
    if (!RegisterInstance(this)) return;
    SaveSystem::Init();
}

void SaveGameController::Update() {
    Component::Update();
    // Developers' keys: a player's S, L or D does nothing.
    if (!App::Debug()) return;
    if (Input::KeyDown(Key::S)) Save();
    if (Input::KeyDown(Key::L)) Load();
    if (Input::KeyDown(Key::D)) Delete();
}

void SaveGameController::Save() {
    Pilot* player = ThePilot();
    if (!player) return;
    SavedVariable saved;
    saved.currentHealth = player->CurrentHealth();
    // "Saved" is a promise that the file holds this health now; a failed write says so instead.
    if (!SaveSystem::Save(SaveRecord::Write(saved.currentHealth))) {
        Log::Write("Not saved: the save file could not be written");
        return;
    }
    Log::Debug("Saved");
}

void SaveGameController::Load() {
    const auto text = SaveSystem::Load();
    if (!text) {
        // Something unreadable in the file's place has been named by the save system already.
        if (!Files::Exists(SaveSystem::SavePath())) Log::Debug("No Save");
        return;
    }
    Pilot* player = ThePilot();
    if (!player) return;
    // A broken or hand-edited file must not set a nonsense health: it is reported and ignored.
    std::string problem;
    const auto health = SaveRecord::Read(*text, player->MaxHealth(), problem);
    if (!health) {
        Log::Write("Save file " + SaveSystem::SavePath() + " " + problem + "; nothing loaded");
        return;
    }
    SavedVariable saved;
    saved.currentHealth = *health;
    player->SetCurrentHealth(saved.currentHealth);
    Log::Debug("Load");
}

void SaveGameController::Delete() { SaveSystem::DeleteSave(); }
