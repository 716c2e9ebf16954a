#pragma once
#include <vector>

#include "platform/core/Scene.h"

class Animator;
class Player;
class PlayerController;
class Rigidbody;

// The rocket pack on the player's back: its thruster flames follow the player's
// vertical speed and go out on death; damaged thrusters stop obeying taps.
class RocketPack : public Component {
public:
    Ref<PlayerController> playerController;
    Ref<Player> player;
    std::vector<Ref<GameObject>> thrusters;  // scene: at least two flames, each animated
    bool controlsActive = false;

    bool ControlsActive() const { return controlsActive; }
    // Weakens the push of a tap; at none left, taps are ignored for the rest of the scene.
    void DamageThusters(float amount);

protected:
    void Start() override;
    void Update() override;

private:
    Animator* Flame(std::size_t i) const;

    Ref<Rigidbody> body;
};
