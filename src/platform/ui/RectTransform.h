#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

// A widget's rectangle inside its parent's, in canvas units (origin top-left, y down),
// with the usual anchor model:
// - anchorMin/anchorMax: corners of the anchor box as fractions of the parent's rect
//   ((0, 0) its top-left, (1, 1) its bottom-right); equal anchors make a point.
// - size = the anchor box's size + sizeDelta (so with point anchors sizeDelta is the size).
// - pivot: the point of the rect (fractions of it) that sits at the anchor reference
//   point (the anchor box at the pivot's fractions) plus anchoredPosition.
// The object's local position adds to anchoredPosition and its local scale scales the
// rect about the pivot, so animations can move and pulse widgets. An object without a
// RectTransform fills its parent's rect.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100, 100};

    // A fixed-size rect hung on one anchor point, pivot on the same point:
    // Place({1, 0}, {-20, 20}, {200, 40}) is 20 units in from the top-right corner.
    RectTransform* Place(Vector2 anchor, Vector2 position, Vector2 size);
    // Fills the parent's rect less the given insets.
    RectTransform* Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);

    // This rect, given its parent's.
    Rect RectIn(Rect parent) const;
    // The rect of any object under a canvas, in canvas units (a canvas's own object
    // is the whole canvas; an object under no canvas is measured in a 1280x720 one).
    static Rect CanvasRectOf(const GameObject& object);
};
