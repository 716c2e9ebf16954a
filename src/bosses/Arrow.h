#pragma once
#include "platform/core/Scene.h"

class CorkScrew;
class GameController;

// Rolf's height marker: while he waits off-screen, a red arrow half way from the
// centre to the right edge shows the height he will charge at.
class Arrow : public Component {
public:
    Ref<GameController> gameController;
    Ref<CorkScrew> rolf;
    Ref<GameObject> arrow;  // scene: the marker
    float rolfVertical = 0;
    float cameraWidth = 0;

    void ShowArrow(bool show);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Place();
};
