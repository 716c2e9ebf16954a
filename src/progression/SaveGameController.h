#pragma once
#include "platform/core/Scene.h"

// Keys S, L and D save, load and delete the player's current health in the save file.
class SaveGameController : public Component, public SingleInstance<SaveGameController> {
public:
    // The save file's record: its field names are the file's members.
    struct SavedVariable {
        float currentHealth = 0;
    };

    void Save();
    void Load();
    void Delete();

protected:
    void Awake() override;
    void Update() override;
};
