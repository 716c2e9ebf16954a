#pragma once
#include <vector>

#include "platform/core/Scene.h"

class Character;
class SpriteRenderer;

// Fades a character out of sight, keeps it invisible for a few seconds, fades it
// back in, keeps it visible, and repeats for the rest of the fight. Only the sprites'
// transparency changes: the character can still be hit while it is invisible.
//
// Each frame of a fade starts a routine that does one step of it; the invisible and
// visible waits are each held by the one routine that reached them, so a wait that
// ends late can never clear a later cycle's flags and stall the device.
class CloakDevice : public Component {
public:
    Ref<Character> character;
    std::vector<SpriteRenderer*> sprites;  // the object's and its children's; they live as long as it
    bool enabled = false;
    bool isCloaking = true;
    bool cloaked = false;
    float alphaValue = 1;
    float cloakingTime = 6;     // scene: seconds of a full fade
    float cloakDuration = 6;    // seconds invisible; drawn anew (5 to 8) at the end of each fade-out
    float visibleDuration = 6;  // scene: seconds visible between cycles
    bool enraged = false;

    // Switches the device on; it cannot be switched off again.
    void Enabled() { enabled = true; }
    // Invisible spells last 1.5 times longer, visible rests 1.5 times shorter.
    void Enraged() { enraged = true; }
    // Back to how it was made, fully visible and off: for a boss that returns to fight again.
    void ResetCloak();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void CollectSprites();
    void CloakingDevice();
    Routine Cloak();
    Routine UnCloak();
    void SetAlpha();

    bool waiting = false;  // an invisible or visible wait is under way
};
