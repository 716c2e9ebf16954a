#pragma once
#include <string_view>

#include "platform/core/Scene.h"

// The scene's object pool as the home page sees it: its clouds are requested by tag.
// The object pooler is the one; it is declared here, below the game, so the screens
// need nothing of the game.
class Spawner : public Component {
public:
    // The scene's object pooler (the last one created wins), until it is destroyed.
    static inline Spawner* inScene = nullptr;

    virtual GameObject* SpawnFromPool(std::string_view tag) = 0;

    ~Spawner() override {
        if (inScene == this) inScene = nullptr;
    }
};
