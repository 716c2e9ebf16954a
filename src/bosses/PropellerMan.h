#pragma once
#include <vector>

#include "bosses/Bosses.h"

class CloakDevice;
class Gun;
class SpriteRenderer;

// "Cpt. Quill": hangs from a propeller, rises or sinks to the player's height and
// empties his pistol at it, then follows the player again while he reloads. His face
// reddens by health phase on Easy and Normal; on Hard and Brutal he cloaks instead.
// Enraged he reloads faster and cloaks longer; at death the propeller breaks and he falls.
class PropellerMan : public Bosses {
public:
    std::vector<SpriteRenderer*> face;  // scene: tinted by anger; parts of this object
    Ref<Animator> propeller;            // scene: trigger "IsBroken"
    Ref<Gun> weapon;
    Ref<CloakDevice> cloakingDevice;
    std::vector<Color> anger;  // scene: face colours for phases 1, 2, 3

    void ReturnToFight() override;

    // A shot's damage, read at the shot so the full moon counts at once.
    float GunDamage() const { return HitDamage(); }

    Bolts TakesBolts() const override { return Bolts::VulnerablePart; }

protected:
    void Start() override;
    void Update() override;
    void Enrage() override;
    void Specials() override;
    void SetAnimations() override;
    void Death() override;
    void OnTriggerEnter(Collider* other) override;

private:
    void BossAi();
    void Anger(int val);
    Routine Interrupt();
    void GhostAbility() {}

    int phaseLogged = 0;  // the phase last announced in the debug log
};
