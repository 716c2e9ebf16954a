#pragma once
#include <string>

// The page around the game: whether it is shown, its address, and its loading screen.
class WebPage {
public:
    // Calls `changed(true)` when the page is hidden (another tab, the phone's home
    // screen) and `changed(false)` when it shows again. Sound is held while hidden.
    static void WatchVisibility(void (*changed)(bool hidden));
    static bool Hidden();
    // Takes the loading screen away; the page notes the time for its first-frame figure.
    static void FirstFrameDrawn();
    // The value of `key` in the address's query (?key=value), or empty.
    static std::string Query(const char* key);
    // Milliseconds since the page started loading.
    static double Now();
};
