#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"

struct PlayRig;
class Bosses;
class BossController;
class Image;
class Speech;
class Text;
namespace BossValues {
struct BossBase;
}

// The play scene's shared boss parts, handed to every boss template: the sequencing,
// the seven entry points, the one health panel all bosses fill, the loot spawn area.
struct BossRig {
    const PlayRig* play = nullptr;
    BossController* controller = nullptr;
    GameObject* cameraObject = nullptr;
    GameObject* healthPanel = nullptr;  // the HUD's "BossUi", bool "BossActive"
    Image* healthFill = nullptr;
    Text* healthText = nullptr;
    Text* nameText = nullptr;
    GameObject* lootSpawnArea = nullptr;

    // Entry point `index` (0..6), as the sequencing indexes them.
    GameObject* EntryPoint(int index) const;
};

// A boss's five lists of lines.
struct SpeechLines {
    std::vector<std::string> opening, taunts, hurt, victory, deathCry;
};

// Builds the boss sequencing with its entry points under the camera, fills the HUD's
// boss panel with the name and the health bar, and places the loot spawn area.
BossRig BuildBossRig(const PlayRig& play);

namespace BossKit {
// A boss's root, named by its display name and tagged "Boss": a kinematic body that
// keeps upright. The caller adds the boss component and its art; AddBoss then wires it.
GameObject* BossObject(std::string_view displayName);
// An object for a target point under `parent`: its collider (`size`) only measures it,
// on a layer that touches nothing, so bosses flying through it feel nothing.
GameObject* TargetPointObject(GameObject* parent, std::string_view name, Vector2 size);
// Its art on a child named "Look" (the animator goes there, so a boss can scale its
// root without the animation fighting it), drawn on the foreground.
GameObject* Look(GameObject& boss, std::string_view sprite, Vector2 size, int order);
// Sets the base fields every boss has from its values.
void ApplyBase(Bosses& boss, const BossValues::BossBase& base);
// Wires the shared parts into the boss (health panel, floating texts and their
// anchors `textHeight` over it, the camera, loot) and leaves it waiting inactive.
void AddBoss(Bosses& boss, const BossRig& rig, float textHeight);
// The speech component with its bubble on the HUD, over a point `anchor` from the
// boss's centre (the bubble's tail sits there).
Speech* AddSpeech(GameObject& boss, const BossRig& rig, Vector3 anchor, SpeechLines lines);
// The loot a boss drops: health and power potion pick-ups; the rare unlocks.
std::vector<Prefab> CommonLoot();
std::vector<Prefab> RareLoot();
}  // namespace BossKit
