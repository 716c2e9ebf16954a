/*
 * Gives game code one view of a body, whether or not the world holds it yet. With a body, speeds
 * go to and from the world, converted between degrees and radians; without one they wait in the
 * component's own fields. Awake must find the world before OnEnable can add the body, and the
 * handle then survives disabling, so a later enable resumes the same body.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/PhysicsWorld.h"

Vector2 Rigidbody::Velocity() const { return HasBody() ? world->BodyVelocity(this) : velocity; }

void Rigidbody::SetVelocity(Vector2 v) {
    v = Masked(v);
    if (HasBody())
        world->SetBodyVelocity(this, v);
    else if (bodyType != RigidbodyType::Static)
        velocity = v;
}

float Rigidbody::AngularVelocity() const {
    return HasBody() ? world->BodyAngularVelocity(this) * Mathf::Rad2Deg : angularVelocity;
}

void Rigidbody::SetAngularVelocity(float degreesPerSecond) {
    if (HasConstraint(constraints, RigidbodyConstraints::FreezeRotation)) degreesPerSecond = 0;
    if (HasBody())
        world->SetBodyAngularVelocity(this, degreesPerSecond * Mathf::Deg2Rad);
    else if (bodyType != RigidbodyType::Static)
        angularVelocity = degreesPerSecond;
}

void Rigidbody::AddForce(Vector2 force, ForceMode mode) {
    if (bodyType != RigidbodyType::Dynamic) return;
    force = Masked(force);
    if (mode == ForceMode::Force) {
        // Summed whether or not a body exists yet.
        pendingForce += force;
    } else if (HasBody()) {
        world->ApplyImpulse(this, force);
    } else {
        // An impulse of 6 on mass 2 adds 3 to the speed; a mass of zero or less counts as 1.
        velocity += force / (mass > 0 ? mass : 1);
    }
}

Vector2 Rigidbody::Position() const {
    Vector2 p;
    float radians = 0;
    // When the world gives no pose, the transform answers instead.
    if (HasBody() && world->BodyPose(this, p, radians)) return p;
    return transform().Position().XY();
}

void Rigidbody::SetPosition(Vector2 position) {
    transform().SetPosition({position.x, position.y, transform().Position().z});
}

float Rigidbody::Rotation() const {
    Vector2 p;
    float radians = 0;
    if (HasBody() && world->BodyPose(this, p, radians)) return radians * Mathf::Rad2Deg;
    return transform().Rotation();
}

void Rigidbody::SetRotation(float degrees) { transform().SetRotation(degrees); }

void Rigidbody::MovePosition(Vector2 position) {
    moveRequested = true;
    moveTarget = position;
}

void Rigidbody::Awake() {
    Component::Awake();
    world = PhysicsWorld::TryCurrent();
    if (world) world->BodiesChanged();  // colliders below may now belong to this body
}

void Rigidbody::OnEnable() {
    Component::OnEnable();
    if (!world) return;
    if (handle < 0)
        handle = world->AddBody(this);
    else
        world->SetBodyEnabled(this, true);
}

void Rigidbody::OnDisable() {
    Component::OnDisable();
    // Force and moves asked for before the pause must not act when the body resumes.
    pendingForce = {};
    moveRequested = false;
    if (HasBody()) world->SetBodyEnabled(this, false);
}

void Rigidbody::OnDestroy() {
    Component::OnDestroy();
    if (!world) return;
    if (handle >= 0) world->RemoveBody(this);
    // Sent even if no body was added, as Awake announced this component too.
    world->BodiesChanged();
}
