/*
 * Stores which layers touch as one 32-bit mask per layer, beside a table of names that is searched
 * in order. Setters log and refuse a layer outside the range, whereas CanTouch reads such a layer
 * as layer 0.
 */
#include "platform/physics/PhysicsLayers.h"

#include "platform/core/Log.h"

PhysicsLayers::PhysicsLayers() {
    TouchAll();
    names[Default] = "Default";
}

void PhysicsLayers::SetCanTouch(int a, int b, bool touch) {
    if (!Valid(a) || !Valid(b)) {
        Log::Write("Physics layer out of range: " + std::to_string(a) + ", " + std::to_string(b));
        return;
    }
    // CanTouch reads only the first layer's mask, so both are written: SetCanTouch(1, 3, false)
    // clears bit 3 of masks[1] and bit 1 of masks[3].
    const std::uint32_t bitA = 1u << a, bitB = 1u << b;
    if (touch) {
        masks[a] |= bitB;
        masks[b] |= bitA;
    } else {
        masks[a] &= ~bitB;
        masks[b] &= ~bitA;
    }
}

void PhysicsLayers::TouchAll() { masks.fill(0xffffffffu); }

bool PhysicsLayers::SetLayerName(int layer, std::string_view name) {
    if (!Valid(layer) || name.empty()) {
        Log::Write("Physics layer name not set: " + std::string(name) + " at " + std::to_string(layer));
        return false;
    }
    for (int i = 0; i < kCount; ++i)
        if (i != layer && names[i] == name) {
            Log::Write("Physics layer name already used: " + std::string(name));
            return false;
        }
    names[layer] = name;
    return true;
}

int PhysicsLayers::NameToLayer(std::string_view name) const {
    // Unnamed layers hold empty strings, so an empty search would match one of them.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (names[i] == name) return i;
    return -1;
}

std::string_view PhysicsLayers::LayerToName(int layer) const {
    return Valid(layer) ? names[layer] : std::string_view{};
}
