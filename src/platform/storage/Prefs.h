#pragma once
#include <string>
#include <string_view>

class SettingsStore;

// The game's door to the settings store: static calls on the current engine's store.
// The rules for types, defaults and failed writes are SettingsStore's.
//
// When the current engine has no store (a test that didn't set one), a shared in-memory
// store is attached to it, emptied each time it is attached to a new engine so tests don't
// see each other's values. That case writes one log line per process.
class Prefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static bool SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    // A stored real outside [low, high] (a hand edit, a file from elsewhere) reads as the
    // default, with one log line naming the key and the value.
    static float GetFloatInRange(std::string_view key, float defaultValue, float low, float high);
    static bool SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();

    static SettingsStore& Store();
};
