/*
 * Holds a number within a range and maps it to and from a position along the slider. Reads and
 * writes both pass through Constrain, because the range fields are public and can change after the
 * value was stored.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

// Sorting the bounds allows a reversed range: std::clamp needs lo <= hi.
float Slider::Constrain(float v) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::Value() const { return Constrain(value); }

void Slider::SetValueWithoutNotify(float v) { value = Constrain(v); }

void Slider::SetValue(float v) {
    const float before = Value();
    value = Constrain(v);
    if (value != before) onValueChanged.Invoke(value);
}

float Slider::NormalizedValue() const {
    return maxValue == minValue ? 0 : (Value() - minValue) / (maxValue - minValue);
}

float Slider::ValueAt(Vector2 screenPos) const {
    // The handle's centre travels inside the rect, half the rect's height in from each end.
    const Rect r = ScreenRect();
    // A 200x20 rect at x = 100 has inset 10 and travel 180, so a pointer at x = 200 gives t = 0.5.
    // A rect no wider than it is high has no travel and yields minValue.
    const float inset = std::min(r.height / 2, r.width / 2);
    const float travel = r.width - 2 * inset;
    const float t = travel > 0 ? std::clamp((screenPos.x - r.x - inset) / travel, 0.0f, 1.0f) : 0;
    return Constrain(minValue + (maxValue - minValue) * t);
}
