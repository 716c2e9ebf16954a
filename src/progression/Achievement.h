#pragma once
#include <string>

#include "platform/core/Scene.h"

class Image;
class Text;

// One entry of the achievements list: what it asks, what it is worth, which stored
// keys record its objective and its reward, and the widgets that show it.
class Achievement : public Component {
public:
    Ref<Image> image;
    Ref<Text> title;
    Ref<Text> objectiveTxt;
    Ref<Image> descriptionBackground;
    Ref<GameObject> claimBtn;
    std::string completeObjective;  // scene
    bool complete = false;
    bool hasReward = false;  // scene
    bool claimed = false;
    int points = 1;  // scene
    std::string objective;
    std::string reward;

    int Points() const { return points; }
};
