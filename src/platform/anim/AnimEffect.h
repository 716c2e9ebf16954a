#pragma once
#include "platform/core/Math.h"

// How an effect moves from its start value to its end value over its window.
enum class Ease : unsigned char {
    Linear,
    EaseIn,     // slow start (quadratic)
    EaseOut,    // slow end (quadratic)
    EaseInOut,  // smoothstep
    PingPong,   // from -> to at the middle of the window -> back to from
    Step,       // from for the whole window, to once it has ended
};

// What an effect drives. Offset, rotation and shake are added on top of wherever
// game code puts the object; scale is a factor of the rest scale; tint and alpha
// replace the sprite's rest colour.
enum class AnimChannel : unsigned char { Offset, Scale, Rotation, Tint, Alpha, Shake };
inline constexpr int kAnimChannelCount = 6;

// Four reals that hold whichever value a channel needs (a position, a colour...).
struct AnimValue {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr AnimValue() = default;
    constexpr AnimValue(float v) : x(v) {}
    constexpr AnimValue(Vector3 v) : x(v.x), y(v.y), z(v.z) {}
    constexpr AnimValue(Color c) : x(c.r), y(c.g), z(c.b), w(c.a) {}
    constexpr Vector3 AsVector() const { return {x, y, z}; }
    constexpr Color AsColor() const { return {x, y, z, w}; }
    static AnimValue Lerp(AnimValue a, AnimValue b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }

private:
    constexpr AnimValue(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
};

// One from -> to curve of a state, over a window of the state's normalised time
// (0 = entered, 1 = its length has passed). Before the window it holds `from`,
// after it `to`. Several effects on one channel make a sequence: the last one
// whose window has begun wins.
struct AnimEffect {
    AnimChannel channel = AnimChannel::Offset;
    AnimValue from;
    AnimValue to;
    Ease ease = Ease::Linear;
    float start = 0;
    float end = 1;
    // Shake only: oscillations per second and the axes it moves along.
    float frequency = 20;
    Vector3 axes{1, 1, 0};
    // A flash or a flicker: held at its middle value for players who asked for fewer flashes.
    bool flash = false;

    static AnimEffect Offset(Vector3 from, Vector3 to, Ease ease = Ease::Linear);
    static AnimEffect Scale(Vector3 from, Vector3 to, Ease ease = Ease::Linear);
    static AnimEffect Rotation(float fromDegrees, float toDegrees, Ease ease = Ease::Linear);
    static AnimEffect Tint(Color from, Color to, Ease ease = Ease::Linear);
    static AnimEffect Alpha(float from, float to, Ease ease = Ease::Linear);
    // Amplitude in world units, fading from -> to over the window.
    static AnimEffect Shake(float fromAmplitude, float toAmplitude, float frequency = 20,
                            Vector3 axes = {1, 1, 0});

    AnimEffect& Between(float startTime, float endTime) {
        start = startTime;
        end = endTime;
        return *this;
    }
    AnimEffect& Flashing() {
        flash = true;
        return *this;
    }

    // The value at normalised state time `t` (already wrapped for a looping state).
    AnimValue Evaluate(float t) const;
    // The eased progress (0..1) of `t` within the window.
    float Progress(float t) const;
};

// Players' comfort choices, honoured by every animator: shakes scaled down (0 to 1) and
// flashes held steady at their middle value.
struct AnimComfort {
    static inline float shakeScale = 1;
    static inline bool steadyFlashes = false;
};
