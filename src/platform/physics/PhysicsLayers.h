#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Which physics layers (GameObject::Layer(), 0..31) can touch, and their names.
// Every pair touches until the scene says otherwise, e.g. that the player and its
// own bolts never meet. The matrix is symmetric.
class PhysicsLayers {
public:
    static constexpr int kCount = 32;
    static constexpr int Default = 0;

    PhysicsLayers();

    // A layer outside 0..31 reads as Default, so bad scene data never drops a contact silently.
    bool CanTouch(int a, int b) const { return (masks[Clamp(a)] >> Clamp(b) & 1u) != 0; }
    void SetCanTouch(int a, int b, bool touch);
    void IgnoreLayerCollision(int a, int b, bool ignore = true) { SetCanTouch(a, b, !ignore); }
    // Back to all layers touching; names are kept.
    void TouchAll();

    // Names: "Default" is layer 0; the scene names the rest. -1 for an unknown name.
    bool SetLayerName(int layer, std::string_view name);
    int NameToLayer(std::string_view name) const;
    std::string_view LayerToName(int layer) const;

private:
    static int Clamp(int layer) { return layer >= 0 && layer < kCount ? layer : Default; }
    static bool Valid(int layer) { return layer >= 0 && layer < kCount; }

    std::array<std::uint32_t, kCount> masks{};
    std::array<std::string, kCount> names;
};
