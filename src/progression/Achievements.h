#pragma once
#include <string_view>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/services/AdRequest.h"

class Achievement;
class Text;

// The achievements panel of the home page. Each entry is incomplete, complete with a
// reward waiting to be claimed (by watching a rewarded advertisement to the end), or
// complete and counted. A points-only entry is counted, once, the first time the list
// is drawn after its objective was met; every counted entry adds its points to the
// stored total.
class Achievements : public Component {
public:
    std::vector<Ref<Achievement>> achievement;
    Ref<Achievement> activeAchievement;
    Color inActiveColor{0.35f, 0.35f, 0.4f, 1};       // scene
    Color activeColor{1, 1, 1, 1};                    // scene
    Color offColor{0.16f, 0.32f, 0.22f, 0.92f};       // scene
    Color fullColor{0.12f, 0.14f, 0.24f, 0.9f};       // scene
    Color titleColourInactive{0.7f, 0.7f, 0.75f, 1};  // scene
    Color titleColourActive{1, 0.84f, 0.3f, 1};       // scene
    Ref<Text> totalPointsTxt;
    int maxPoints = 0;
    int totalPoints = 0;

    void UpdateAchievements();
    void DisplayPoints();
    void ShowAD(Achievement* ach);
    void AD(ShowResult sr);
    void ClaimReward();
    void AddPoints();
    void ResetAdCounter();
    static bool IntToBool(int val) { return val != 0; }
    static int BoolToInt(bool val) { return val ? 1 : 0; }

    // The flag under `key`, read as 0 (with a log line) when it holds something other
    // than an integer.
    static bool Flag(std::string_view key);

protected:
    void OnEnable() override;
    void Update() override;

private:
    AdRequest claim;
    int redrawDepth = 0;
};
