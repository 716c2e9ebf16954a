#pragma once
#include "frontend/BaseUI.h"

class Slider;
class Text;

// The options panel of the home page: the three volumes, the rocket pack's thrust and
// weight and the comfort choices (pause when away, reduce shake, reduce flashes), stored
// together by Save; Back leaves without storing anything. The wipe of all achievements
// and rewards asks once for confirmation first.
class Options : public BaseUI {
public:
    Ref<GameObject> optionsPanel;
    Ref<GameObject> homePage;           // scene
    Ref<GameObject> gameTitle;          // scene
    Ref<GameObject> informationButton;  // scene: belongs to the main menu, so it comes back with it
    Ref<Slider> musicSlider, sFXSlider, weatherSlider;
    Ref<Slider> thrustSlider, weightSlider;
    float playerThrust = 300;
    float playerWeight = 0.75f;
    // The comfort choices being edited, and their toggles' captions ("Reduce shake: On").
    bool pauseWhenAway = true;
    bool reduceShake = false;
    bool reduceFlashes = false;
    Ref<Text> pauseCaption, shakeCaption, flashCaption;  // scene
    Ref<GameObject> wipeConfirm;                         // scene: the "are you sure" box of the wipe

    void MusicVolume();
    void SFXVolume();
    void WeatherVolume();
    void ThrustValue();
    void WeightValue();
    void TogglePauseWhenAway();
    void ToggleReduceShake();
    void ToggleReduceFlashes();
    void Save();
    // Leaves without saving: the sliders, volumes, thrust and weight go back to the stored ones.
    void Back();
    // The wipe button: asks before anything is erased.
    void AskWipeAchievements();
    void CancelWipe();
    // The confirmation's yes: the wipe itself.
    void ConfirmWipe();
    void WipeAchievements();

protected:
    void Awake() override;
    void Start() override;

private:
    void SaveAudio();
    void SaveControls();
    void SaveComfort();
    void ShowComfort();
    void Close();
    void LoadValues();
};
