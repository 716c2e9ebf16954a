#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

// An orthographic 2D camera. It looks at its object's position (the origin at rest;
// shakes move it) and shows `orthographicSize` world units above and below that
// centre; the half-width follows the viewport's aspect ratio.
//
// Screen points are viewport pixels, origin top-left, y down (as the pointer);
// world y points up. z passes through both conversions unchanged.
class Camera : public Component {
public:
    float orthographicSize = 5;  // half the visible height in world units
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

    // The first active camera on an object tagged "MainCamera", or null.
    static Camera* Main();

    float HalfHeight() const { return orthographicSize; }
    float HalfWidth() const;
    // (half-width, half-height): the world offset of the viewport's top-right corner.
    Vector2 HalfSize() const { return {HalfWidth(), HalfHeight()}; }
    // Viewport pixels per world unit.
    float PixelsPerUnit() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;

    ~Camera() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
