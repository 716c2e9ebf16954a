/*
 * Builds effects through one shared helper and evaluates them. Progress turns a state time into an
 * eased fraction, and Evaluate blends from and to by it.
 */
#include "platform/anim/AnimEffect.h"

namespace {
AnimEffect Make(AnimChannel channel, AnimValue from, AnimValue to, Ease ease) {
    AnimEffect e;
    e.channel = channel;
    e.from = from;
    e.to = to;
    e.ease = ease;
    return e;
}
}  // namespace

AnimEffect AnimEffect::Offset(Vector3 from, Vector3 to, Ease ease) {
    return Make(AnimChannel::Offset, from, to, ease);
}
AnimEffect AnimEffect::Scale(Vector3 from, Vector3 to, Ease ease) {
    return Make(AnimChannel::Scale, from, to, ease);
}
AnimEffect AnimEffect::Rotation(float fromDegrees, float toDegrees, Ease ease) {
    return Make(AnimChannel::Rotation, fromDegrees, toDegrees, ease);
}
AnimEffect AnimEffect::Tint(Color from, Color to, Ease ease) {
    return Make(AnimChannel::Tint, from, to, ease);
}
AnimEffect AnimEffect::Alpha(float from, float to, Ease ease) {
    return Make(AnimChannel::Alpha, from, to, ease);
}
AnimEffect AnimEffect::Shake(float fromAmplitude, float toAmplitude, float perSecond, Vector3 along) {
    // The linear curve fades the amplitude, held in the value's x; the oscillation itself is added
    // by the animator.
    AnimEffect e = Make(AnimChannel::Shake, fromAmplitude, toAmplitude, Ease::Linear);
    e.frequency = perSecond;
    e.axes = along;
    return e;
}

float AnimEffect::Progress(float t) const {
    const float span = end - start;
    // A window of no width is a switch at its start.
    const float u = span > 0 ? Mathf::Clamp01((t - start) / span) : (t >= start ? 1.0f : 0.0f);
    // For a window from 0.2 to 0.6, t = 0.3 gives u = 0.25: EaseIn yields 0.0625, EaseOut 0.4375
    // and EaseInOut about 0.156.
    switch (ease) {
        case Ease::Linear:
            return u;
        case Ease::EaseIn:
            return u * u;
        case Ease::EaseOut:
            return 1 - (1 - u) * (1 - u);
        case Ease::EaseInOut:
            return u * u * (3 - 2 * u);
        case Ease::PingPong:
            // Ends at 0, so after the window this curve rests at from.
            return u < 0.5f ? 2 * u : 2 - 2 * u;
        case Ease::Step:
            // Tests t itself, since u would already be part way up inside the window.
            return t >= end ? 1.0f : 0.0f;
    }
    return u;
}

AnimValue AnimEffect::Evaluate(float t) const { return AnimValue::Lerp(from, to, Progress(t)); }
