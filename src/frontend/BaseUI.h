#pragma once
#include "platform/core/Scene.h"

// The base of the game's screens: sets up the ad service, plays button clicks, quits.
class BaseUI : public Component {
public:
    void ButtonClickAudio();
    virtual void ExitApp();

protected:
    void Start() override;
};
