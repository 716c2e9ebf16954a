/*
 * Fills two text columns on waking and lets buttons toggle the panel or leave through an
 * advertisement. The columns match only by position: each has eight lines, so a line added to one
 * needs its partner in the other.
 */
#include "frontend/Credits.h"

#include "frontend/Ads.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

void Credits::Awake() {
    Component::Awake();
    Titles();
    People();
}

void Credits::Titles() {
    if (creditsText)
        creditsText->SetText(
            "Game design\nProgramming\nEngine\nArt\nSound and music\nLevel tuning\nPlay testing\nSpecial "
            "thanks");
}

void Credits::People() {
    if (peopleText)
        peopleText->SetText(
            "The Skybolt team\nThe Skybolt team\nBuilt on SDL2, Box2D, SQLite\nHand-drawn SVG by the team\n"
            "Synthesised in-house\nEvery pilot who crashed\nFriends and family\nYou, for flying");
}

void Credits::LoadCredits() {
    Titles();
    People();
}

void Credits::ShowCredits() {
    if (creditsGameObject) creditsGameObject->SetActive(!creditsGameObject->ActiveSelf());
}

void Credits::ShowLevelCompleteAD() {
    // The way home runs through the advertisement's result callback, so without the component the
    // button only logs.
    if (!ads) {
        Log::Write("Credits: no advertisement component to leave through");
        return;
    }
    ads->ShowLevelCompletedAd();
}
