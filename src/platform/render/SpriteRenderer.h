#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

// Draws an SVG sprite from assets/sprites (named without the extension) centred on its
// object, turned by the object's world rotation and stretched by its lossy scale.
// `size` is the sprite's size in world units before that scale: the image fills it.
// An empty `sprite` draws nothing; a missing or broken one draws a magenta checker.
class SpriteRenderer : public Component {
public:
    std::string sprite;
    Color color{1, 1, 1, 1};  // tint, alpha included
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    Vector2 size{1, 1};
    bool flipX = false;
    bool flipY = false;

    SpriteRenderer();
    ~SpriteRenderer() override;

    // World size after the object's scale (always positive).
    Vector2 WorldSize() const;
    // Creation order, the last tie-break of the drawing order.
    std::uint64_t Sequence() const { return sequence; }

    // Every active, enabled renderer back to front: by sorting layer, then
    // sortingOrder, then creation order. `out` is reused (no allocation once warm).
    static void CollectDrawOrder(std::vector<SpriteRenderer*>& out);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t sequence;
};
