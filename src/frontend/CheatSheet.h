/*
 * Makes one scene-set name reachable through a shared instance, which is registered in Awake and
 * so isn't available before then.
 */
#pragma once
#include <string>

#include "platform/core/Scene.h"

// Holds the configured immune name.
class CheatSheet : public Component, public SingleInstance<CheatSheet> {
public:
    std::string immuneName;  // scene
    const std::string& PlayerImmuneName() const { return immuneName; }

protected:
    void Awake() override {
        Component::Awake();
        RegisterInstance(this);
    }
};
