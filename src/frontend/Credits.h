#pragma once
#include "platform/core/Scene.h"

class Ads;
class Text;

// The credits: who made the game, as two columns of titles and names. On the play
// scene's credits panel its button leaves for the home page through an advertisement.
class Credits : public Component {
public:
    Ref<Ads> ads;  // scene (play scene only)
    Ref<Text> creditsText;
    Ref<Text> peopleText;
    Ref<GameObject> creditsGameObject;

    void Titles();
    void People();
    void LoadCredits();
    // Shows the credits if hidden, hides them if shown.
    void ShowCredits();
    void ShowLevelCompleteAD();

protected:
    void Awake() override;
};
