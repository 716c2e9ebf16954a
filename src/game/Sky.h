#pragma once
#include "platform/core/Scene.h"

class Animator;

// Keeps its animated look until the final boss, then blends slowly to a red night sky
// and back to daylight once the run has ended (or, in an endless run, once the next
// boss is not the final one).
class Sky : public Component {
public:
    Ref<Animator> anim;
    Color dayLight{0.55f, 0.8f, 0.95f, 1};      // scene
    Color redSkyAtNight{0.75f, 0.2f, 0.2f, 1};  // scene
    float duration = 0;
    bool reddened = false;  // the final boss has turned it

protected:
    void Awake() override;
    void Update() override;
};
