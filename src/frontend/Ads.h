#pragma once
#include "platform/core/Scene.h"

class GameUI;

// Advertisement occasions of the play scene.
class Ads : public Component {
public:
    Ref<GameUI> gameUi;  // scene
    // A tap on the game-over screen: the next run starts.
    void ShowGameOverAd();
};
