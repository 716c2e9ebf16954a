/*
 * Turns a health into a small JSON text and back, accepting a number on reading only after the
 * shape, the value and the range have been checked in that order.
 */
#include "progression/SaveRecord.h"

#include <cmath>

#include "platform/storage/JsonObject.h"

std::string SaveRecord::Write(float currentHealth) {
    JsonObject json;
    json.SetFloat("currentHealth", currentHealth);
    return json.ToString();
}

std::optional<float> SaveRecord::Read(std::string_view text, float maxHealth, std::string& problem) {
    const auto json = JsonObject::Parse(text);
    if (!json || !json->Has("currentHealth")) {
        problem = "is not a save";
        return std::nullopt;
    }
    // The fallback is NaN, which the finite check refuses, so a missing number can't pass for a
    // health.
    const float health = json->GetFloat("currentHealth", std::nanf(""));
    if (!std::isfinite(health)) {
        problem = "holds no health number";
        return std::nullopt;
    }
    // A living pilot has some health and never more than its most.
    if (!(health > 0 && health <= maxHealth)) {
        // The cast drops the fraction: a maximum of 99.5 is reported as 99.
        problem = "holds a health outside 0 to " + std::to_string(static_cast<int>(maxHealth));
        return std::nullopt;
    }
    return health;
}
