#pragma once
#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"

// A horizontal slider from minValue (left) to maxValue (right). Pressing it jumps
// the value to the pointer and dragging moves it; onValueChanged fires with each new
// value. Set the range before the value: values are kept inside it.
class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Event<float> onValueChanged;
    Color trackColor{0.55f, 0.55f, 0.55f, 1};
    Color fillColor{0.30f, 0.60f, 1, 1};
    Color handleColor{1, 1, 1, 1};

    float Value() const;
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // 0 at minValue, 1 at maxValue.
    float NormalizedValue() const;
    // The value the slider takes with the pointer at this screen position.
    float ValueAt(Vector2 screenPos) const;

    WidgetKind Kind() const override { return WidgetKind::Slider; }

private:
    float Constrain(float v) const;
    float value = 0;
};
