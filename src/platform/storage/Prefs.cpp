/*
 * Forwards each call to the store that Store() finds at that moment, so a change of engine or
 * store takes effect on the next call. Only GetFloatInRange adds a check of its own.
 */
#include "platform/storage/Prefs.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/storage/SettingsStore.h"

SettingsStore& Prefs::Store() {
    Engine* engine = Engine::TryCurrent();
    if (engine && engine->Settings()) return *engine->Settings();

    // Static because the engine keeps a pointer to it after this call returns.
    static SettingsStore fallback;
    static bool told = false;
    if (!told) {
        Log::Write("No settings store is set; settings are kept in memory");
        told = true;
    }
    // Once attached, the store is found by the check at the top, so it is not emptied again for
    // this engine. With no engine at all, it is returned as it stands.
    if (engine) {
        fallback.OpenInMemory();
        engine->SetSettings(&fallback);
    }
    return fallback;
}

int Prefs::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
bool Prefs::SetInt(std::string_view key, int value) { return Store().SetInt(key, value); }
float Prefs::GetFloat(std::string_view key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}
float Prefs::GetFloatInRange(std::string_view key, float defaultValue, float low, float high) {
    const float v = Store().GetFloat(key, defaultValue);
    // Both ends are allowed, and NaN fails the test. With a range of 0 to 1 and default 0.8, a
    // stored 1.5 reads as 0.8; the stored value stays, so each such read logs again.
    if (v >= low && v <= high) return v;
    Log::Write("Stored " + std::string(key) + " " + NumberText::Shortest(v) + " is outside " +
               NumberText::Shortest(low) + " to " + NumberText::Shortest(high) + "; using " +
               NumberText::Shortest(defaultValue));
    return defaultValue;
}
bool Prefs::SetFloat(std::string_view key, float value) { return Store().SetFloat(key, value); }
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
bool Prefs::SetString(std::string_view key, std::string_view value) { return Store().SetString(key, value); }
bool Prefs::HasKey(std::string_view key) { return Store().HasKey(key); }
bool Prefs::DeleteKey(std::string_view key) { return Store().DeleteKey(key); }
bool Prefs::DeleteAll() { return Store().DeleteAll(); }
