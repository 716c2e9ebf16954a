#pragma once
#include <string_view>

#include "frontend/ShownText.h"
#include "platform/core/Scene.h"

class Text;

// An on-screen tuning panel: boss, projectile, bounds, mine and storm values and the
// boss-fight time. Gameplay reports to it when things start; a button toggles it.
class DebugMode : public Component {
public:
    static inline DebugMode* debugMode = nullptr;

    Ref<GameObject> debugDisplay;
    Ref<Text> bossHp, bossSpd, bossDmg;
    Ref<Text> projectileDmg;
    Ref<Text> boundsDmg;
    Ref<Text> stormDmg;
    Ref<Text> bossDuration;
    ShownText durationShown;
    float timer = 0;
    Ref<Text> spike, poison, flyingBomb;

    void DebugBoss(float hp, float spd, float dmg);
    void DebugBoss(float projectile);
    void DebugBoundsDamage(float damage);
    void DebugMines(float dmg, std::string_view type);
    void DebugStorm(float dmg);
    void DebugBossDuration(bool isDead);
    void ShowDebugLog();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool Showing() const;
};
