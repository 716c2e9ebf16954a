/*
 * Writes values to the panel as gameplay reports them. Apart from the boss timer, a report that
 * arrives while the panel is hidden is dropped, not stored, so opening the panel shows the older
 * texts until the next report. The first instance to wake holds the shared pointer, and a later
 * one destroys itself.
 */
#include "frontend/DebugMode.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace {
// Numbers in their shortest form that reads back as the same value ("12.5", "300",
// "1234.567"); a fixed six digits would round tuning values away.
std::string Number(float v) { return NumberText::Shortest(v); }
void Put(const Ref<Text>& t, std::string_view label, float v) {
    if (t) t->SetText(std::string(label) + Number(v));
}
}  // namespace

void DebugMode::Awake() {
    Component::Awake();
    if (debugMode && debugMode != this) {
        Destroy(gameObject);
        return;
    }
    debugMode = this;
}

void DebugMode::OnDestroy() {
    // A duplicate destroyed by Awake also comes through here and must not clear the pointer to the
    // instance in use.
    if (debugMode == this) debugMode = nullptr;
    Component::OnDestroy();
}

void DebugMode::Start() {
    Component::Start();
    if (debugDisplay) debugDisplay->SetActive(false);
}

bool DebugMode::Showing() const { return debugDisplay && debugDisplay->ActiveSelf(); }

void DebugMode::DebugBoss(float hp, float spd, float dmg) {
    if (!Showing()) return;
    Put(bossHp, "Boss Hp: ", hp);
    Put(bossSpd, "Boss Spd: ", spd);
    Put(bossDmg, "Boss Dmg: ", dmg);
}

void DebugMode::DebugBoss(float projectile) {
    if (Showing()) Put(projectileDmg, "Projectile Dmg: ", projectile);
}

void DebugMode::DebugBoundsDamage(float damage) {
    if (Showing()) Put(boundsDmg, "Bounds Damage: ", damage);
}

void DebugMode::DebugMines(float dmg, std::string_view type) {
    // Checked before visibility, so an unknown type is logged even while the panel is hidden.
    if (type != "Poison" && type != "Spike" && type != "FlyingBomb") {
        Log::Write("Error in DebugMines");
        return;
    }
    if (!Showing()) return;
    if (type == "Poison")
        Put(poison, "Poison Dmg: ", dmg);
    else if (type == "Spike")
        Put(spike, "Spike Dmg: ", dmg);
    else
        Put(flyingBomb, "FlyingBomb Dmg: ", dmg);
}

void DebugMode::DebugStorm(float dmg) {
    if (Showing()) Put(stormDmg, "Storm Dmg: ", dmg);
}

// Each call with false adds one frame's time, so it should come once per frame. The count runs on
// while the panel is hidden. A call with true resets the timer but leaves the last duration on
// screen.
void DebugMode::DebugBossDuration(bool isDead) {
    if (isDead) {
        timer = 0;
        return;
    }
    timer += Time::DeltaTime();
    if (bossDuration) {
        // Rounds to the nearest second, so 12.4 shows as 12 and 12.5 as 13. The text is formatted
        // again only when that number changes.
        const long long seconds = std::llround(timer);
        if (durationShown.Shows(*bossDuration, static_cast<double>(seconds))) return;
        // The label's 14 characters and at most 20 for the number fit, so the returned length
        // stays inside the buffer.
        char buf[48];
        const int n = std::snprintf(buf, sizeof buf, "Boss Duration %lld", seconds);
        durationShown.Write(*bossDuration, static_cast<double>(seconds),
                            {buf, n > 0 ? static_cast<std::size_t>(n) : 0});
    }
}

void DebugMode::ShowDebugLog() {
    if (debugDisplay) debugDisplay->SetActive(!debugDisplay->ActiveSelf());
}
