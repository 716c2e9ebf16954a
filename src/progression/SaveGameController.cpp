#include "progression/SaveGameController.h"

#include <cmath>

#include "game/GameController.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/services/App.h"
#include "platform/storage/Files.h"
#include "platform/storage/JsonObject.h"
#include "player/Player.h"
#include "progression/SaveSystem.h"

namespace {
Player* Pilot() { return GameController::instance ? GameController::instance->player.Get() : nullptr; }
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
    Player* player = Pilot();
    if (!player) return;
    SavedVariable saved;
    saved.currentHealth = player->CurrentHealth();
    JsonObject json;
    json.SetFloat("currentHealth", saved.currentHealth);
    // "Saved" is a promise that the file holds this health now; a failed write says so instead.
    if (!SaveSystem::Save(json.ToString())) {
        Log::Write("Not saved: the save file could not be written");
        return;
    }
    Log::Write("Saved");
}

void SaveGameController::Load() {
    const auto text = SaveSystem::Load();
    if (!text) {
        // Something unreadable in the file's place has been named by the save system already.
        if (!Files::Exists(SaveSystem::SavePath())) Log::Write("No Save");
        return;
    }
    // A broken or hand-edited file must not set a nonsense health: it is reported and ignored.
    const auto json = JsonObject::Parse(*text);
    if (!json || !json->Has("currentHealth")) {
        Log::Write("Save file " + SaveSystem::SavePath() + " is not a save; nothing loaded");
        return;
    }
    SavedVariable saved;
    saved.currentHealth = json->GetFloat("currentHealth", std::nanf(""));
    if (!std::isfinite(saved.currentHealth)) {
        Log::Write("Save file " + SaveSystem::SavePath() + " holds no health number; nothing loaded");
        return;
    }
    Player* player = Pilot();
    if (!player) return;
    // A living pilot has some health and never more than its most.
    if (!(saved.currentHealth > 0 && saved.currentHealth <= player->MaxHealth())) {
        Log::Write("Save file " + SaveSystem::SavePath() + " holds a health outside 0 to " +
                   std::to_string(static_cast<int>(player->MaxHealth())) + "; nothing loaded");
        return;
    }
    player->SetCurrentHealth(saved.currentHealth);
    Log::Write("Load");
}

void SaveGameController::Delete() { SaveSystem::DeleteSave(); }
