/*
 * Every redraw reads the point total and each entry's two flags back from Prefs, then picks the
 * entry's look from them. Claims run through activeAchievement: ClaimReward adds its points,
 * stores its reward flag and redraws. A redraw can itself claim a points-only entry, so
 * UpdateAchievements and ClaimReward call each other until no such entry is left uncounted.
 */
#include "progression/Achievements.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/Achievement.h"
#include "progression/StoredKeys.h"

namespace {
// Reads an integer that must be one, telling apart a missing key from one of another type.
int StoredInt(std::string_view key) {
    const int a = Prefs::GetInt(key, 0);
    // Reading again with a default of 1 exposes a wrong type: a stored 0 gives 0 both times, while
    // a value that is no integer gives the default, first 0 and then 1.
    if (a != 0 || !Prefs::HasKey(key) || Prefs::GetInt(key, 1) == 0) return a;
    Log::Write("Stored key \"" + std::string(key) + "\" holds no integer; read as 0");
    return 0;
}
}  // namespace

bool Achievements::Flag(std::string_view key) { return IntToBool(StoredInt(key)); }

void Achievements::OnEnable() {
    Component::OnEnable();
    UpdateAchievements();
}

void Achievements::Update() {
    Component::Update();
    claim.Watch(Time::UnscaledDeltaTime());
}

void Achievements::UpdateAchievements() {
    Log::Debug("Updating Achievements done");
    totalPoints = StoredInt(StoredKeys::AchievementPoints);
    DisplayPoints();
    // Counting an entry redraws the list, which may count the next; the list is short,
    // so the depth stays within its length.
    if (redrawDepth > static_cast<int>(achievement.size())) return;
    ++redrawDepth;
    for (const Ref<Achievement>& ref : achievement) {
        Achievement* a = ref.Get();
        if (!a) continue;
        a->complete = Flag(a->objective);
        a->claimed = Flag(a->reward);
        auto look = [&](Color background, Color title, Color icon) {
            if (a->descriptionBackground) a->descriptionBackground->color = background;
            if (a->title) a->title->SetColor(title);
            if (a->image) a->image->color = icon;
        };
        auto setLine = [&](std::string_view text) {
            if (a->objectiveTxt) a->objectiveTxt->SetText(text);
        };
        auto showClaim = [&](bool show) {
            if (a->claimBtn) a->claimBtn->SetActive(show);
        };
        if (!a->complete) {
            look(fullColor, titleColourInactive, inActiveColor);
            setLine(a->completeObjective);
            showClaim(false);
        } else if (a->hasReward && !a->claimed) {
            look(fullColor, titleColourInactive, inActiveColor);
            setLine("Claim Reward");
            showClaim(true);
        } else if (a->hasReward) {
            look(offColor, titleColourActive, activeColor);
            setLine("Active");
            showClaim(false);
        } else if (a->claimed) {
            look(offColor, titleColourActive, activeColor);
            setLine("Complete");
        } else {
            // ClaimReward works on activeAchievement, so it is set first. With entries A and B
            // both uncounted, claiming A starts an inner redraw that claims B; when the outer loop
            // reaches B it reads the stored flag again and does not count it twice.
            activeAchievement = a;
            if (a->title) a->title->SetColor(titleColourActive);
            if (a->image) a->image->color = activeColor;
            setLine("Complete");
            ClaimReward();
        }
    }
    --redrawDepth;
}

void Achievements::DisplayPoints() {
    // The second figure is the number of entries, so a total of 5 with 12 entries reads
    // "Achievements : 5 / 12".
    maxPoints = static_cast<int>(achievement.size());
    if (totalPointsTxt)
        totalPointsTxt->SetText("Achievements : " + std::to_string(totalPoints) + " / " +
                                std::to_string(maxPoints));
}

void Achievements::ShowAD(Achievement* ach) {
    activeAchievement = ach;
    // One claim at a time: a second press while its advertisement plays does nothing.
    if (claim.Waiting()) return;
    if (!AdService::Current().IsReady()) {
        Log::Debug("Ad not ready");
        return;
    }
    claim.Show(this, "rewardedVideo", [this](ShowResult sr) { AD(sr); });
    // The counter is cleared as soon as the advertisement is requested, whether or not it is
    // watched to the end.
    ResetAdCounter();
}

// Any result but Finished leaves the reward key unset, so the entry keeps its claim button and can
// be tried again.
void Achievements::AD(ShowResult sr) {
    if (sr == ShowResult::Finished) {
        ClaimReward();
        return;
    }
    Log::Debug("Couldn't claim reward; AD not watched");
}

void Achievements::ClaimReward() {
    Achievement* a = activeAchievement.Get();
    if (!a) {
        Log::Write("No achievement to claim");
        return;
    }
    // Both writes must come before the redraw, which reloads them: without the reward flag a
    // points-only entry would be claimed again, and an unstored total would be lost.
    AddPoints();
    Prefs::SetInt(a->reward, 1);
    UpdateAchievements();
    Log::Debug(a->reward + " has been claimed");
}

void Achievements::AddPoints() {
    if (!activeAchievement) return;
    // Adds to the total last read by UpdateAchievements, so the list must have been drawn before a
    // claim.
    totalPoints += activeAchievement->points;
    Prefs::SetInt(StoredKeys::AchievementPoints, totalPoints);
}

void Achievements::ResetAdCounter() { Prefs::SetInt(StoredKeys::AdCounter, 0); }
