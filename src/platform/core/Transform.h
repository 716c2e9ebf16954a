#pragma once
#include "platform/core/Math.h"

class GameObject;

// Position, rotation about z (degrees) and scale of a scene object, kept in local
// form and read in world form through the parent chain. Rotation and scale combine
// as in a plain 2D hierarchy (no skew is kept).
class Transform {
public:
    explicit Transform(GameObject* owner_) : owner(owner_) {}

    Vector3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vector3 p);
    float LocalRotation() const { return localRotation; }
    void SetLocalRotation(float degrees);
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(Vector3 s);

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    float Rotation() const;
    void SetRotation(float worldDegrees);
    Vector3 LossyScale() const;

    void Translate(Vector3 delta) { SetPosition(Position() + delta); }
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* Parent() const;
    GameObject* Owner() const { return owner; }
    // Bumped on every write here or in a parent; physics uses it to notice teleports.
    unsigned Version() const;

private:
    GameObject* owner;
    Vector3 localPosition{};
    float localRotation = 0;
    Vector3 localScale{1, 1, 1};
    unsigned version = 0;
};
