#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Scene.h"

class Animator;
class Text;

// Offers a quest drawn at random from a list: the quest box slides in with its name,
// its description and a reward icon, and declining one takes it off the list. Quests
// grant nothing and nothing about them is stored.
class Quests : public Component {
public:
    struct Quest {
        std::string name;
        std::string questDescription;
        std::string questReward;  // the reward icon's sprite
        Quest(std::string n, std::string d, std::string r)
            : name(std::move(n)), questDescription(std::move(d)), questReward(std::move(r)) {}
        bool operator==(const Quest&) const = default;
    };

    Ref<GameObject> questBox;
    Ref<Animator> questBoxAnim;
    Ref<Text> questNameText;
    Ref<Text> questDescriptionText;
    std::string rewardIcon;
    std::vector<Quest> quest;  // scene
    const Quest* currentQuest = nullptr;
    int questIndex = 0;

    void GetQuest();
    void DeclineQuest();

private:
    void SpawnRandomQuest();
    void RemoveQuest(const Quest& q);
};
