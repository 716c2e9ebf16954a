#pragma once
#include <vector>

#include "platform/core/Prefab.h"

// Templates of the scrolling scenery and the victory fireworks.
namespace SceneryTemplates {
std::vector<Prefab> Clouds();
std::vector<Prefab> Flowers();
std::vector<Prefab> Fireworks();
}  // namespace SceneryTemplates
