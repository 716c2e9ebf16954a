/*
 * Stores local values and works out world values on each call by recursing to the root, so a
 * parent's change shows at once. World setters convert through the parent, then go through the
 * local setters, which bump the version.
 */
#include "platform/core/Transform.h"

#include <cmath>

#include "platform/core/GameObject.h"

namespace {
Vector3 Rotate(Vector3 v, float degrees) {
    if (degrees == 0) return v;
    const float r = degrees * Mathf::Deg2Rad;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

void Transform::SetLocalPosition(Vector3 p) {
    localPosition = p;
    ++version;
}
void Transform::SetLocalRotation(float degrees) {
    localRotation = degrees;
    ++version;
}
void Transform::SetLocalScale(Vector3 s) {
    localScale = s;
    ++version;
}

Transform* Transform::Parent() const {
    GameObject* p = owner->Parent();
    return p ? &p->transform : nullptr;
}

// Sums the counters up the chain: own 2 and parent 3 give 5, and a write to either gives 6.
unsigned Transform::Version() const {
    unsigned v = version;
    for (Transform* p = Parent(); p; p = p->Parent()) v += p->version;
    return v;
}

// Scale, then rotate, then move: (1, 0) at scale 2, rotation 90 and position (5, 0) becomes (2,
// 0), (0, 2), then about (5, 2).
Vector3 Transform::TransformPoint(Vector3 local) const {
    const Vector3 s = LossyScale();
    const Vector3 scaled{local.x * s.x, local.y * s.y, local.z * s.z};
    return Position() + Rotate(scaled, Rotation());
}

// Undoes TransformPoint in reverse order. An axis with zero scale has no inverse and yields 0
// instead of dividing by zero.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Vector3 s = LossyScale();
    const Vector3 d = Rotate(world - Position(), -Rotation());
    return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, s.z != 0 ? d.z / s.z : 0};
}

Vector3 Transform::Position() const {
    Transform* p = Parent();
    return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
    Transform* p = Parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

// Angles add up without wrapping, so 350 under a parent at 20 reads 370.
float Transform::Rotation() const {
    Transform* p = Parent();
    return p ? p->Rotation() + localRotation : localRotation;
}

void Transform::SetRotation(float worldDegrees) {
    Transform* p = Parent();
    SetLocalRotation(p ? worldDegrees - p->Rotation() : worldDegrees);
}

Vector3 Transform::LossyScale() const {
    Transform* p = Parent();
    if (!p) return localScale;
    const Vector3 ps = p->LossyScale();
    return {ps.x * localScale.x, ps.y * localScale.y, ps.z * localScale.z};
}
