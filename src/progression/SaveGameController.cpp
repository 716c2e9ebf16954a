#include "progression/SaveGameController.h"

#include <cmath>

#include "game/GameController.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/services/App.h"
#include "platform/storage/JsonObject.h"
#include "player/Player.h"
#include "progression/SaveSystem.h"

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
    Player* player = GameController::instance ? GameController::instance->player.Get() : nullptr;
    if (!player) return;
    SavedVariable saved;
    saved.currentHealth = player->CurrentHealth();
    JsonObject json;
    json.SetFloat("currentHealth", saved.currentHealth);
    SaveSystem::Save(json.ToString());
    Log::Write("Saved");
}

void SaveGameController::Load() {
    const auto text = SaveSystem::Load();
    if (!text) {
        Log::Write("No Save");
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
    if (Player* player = GameController::instance ? GameController::instance->player.Get() : nullptr)
        player->SetCurrentHealth(saved.currentHealth);
    Log::Write("Load");
}

void SaveGameController::Delete() { SaveSystem::DeleteSave(); }
