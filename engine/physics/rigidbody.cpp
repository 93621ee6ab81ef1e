/*
 * Keeps the settings and motion of a Rigidbody in step with the Bullet body of the collider on the
 * same object. A change of mass, gravity or kinematic state is stored, then the collider is
 * rebuilt. Velocities are read from the dynamic body while there is one, and from pending_
 * otherwise; writes go to pending_ first and are then synced.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_body.h"

namespace engine {
namespace {
constexpr float kDegrees = 180.f / 3.14159265358979f;
}

PhysicsBody* Rigidbody::body() const {
    Collider* c = getComponent<Collider>();
    PhysicsBody* b = c ? c->body() : nullptr;
    return b && b->inWorld && b->dynamic ? b : nullptr;
}

void Rigidbody::settingsChanged() {
    if (Collider* c = getComponent<Collider>()) c->rebuild();
}

void Rigidbody::onEnable() {
    // A body added after its collider changes what the collider is.
    Collider* c = getComponent<Collider>();
    // Equal flags mean a mismatch, a dynamic body for a kinematic setting or the reverse, and only
    // then is a rebuild needed.
    if (c && c->body() && c->body()->inWorld && c->body()->dynamic == isKinematic_) settingsChanged();
}

// Its collider goes back to being moved by its transform.
void Rigidbody::onDestroy() { settingsChanged(); }

void Rigidbody::setMass(float m) {
    mass_ = m;
    settingsChanged();
}

void Rigidbody::setUseGravity(bool on) {
    useGravity_ = on;
    settingsChanged();
}

void Rigidbody::setKinematic(bool on) {
    // Read before the flag changes and the collider is rebuilt, while body() still gives the
    // dynamic body.
    if (PhysicsBody* b = body()) pending_.velocity = vec(b->rigid->getLinearVelocity());
    isKinematic_ = on;
    settingsChanged();
}

Vec3 Rigidbody::velocity() const {
    if (PhysicsBody* b = body()) return vec(b->rigid->getLinearVelocity());
    return pending_.velocity;
}

void Rigidbody::setVelocity(Vec3 v) {
    pending_.velocity = v;
    if (PhysicsBody* b = body()) {
        // The spin is fetched too, so that pending_ holds no stale value when it is synced.
        pending_.angularVelocity = vec(b->rigid->getAngularVelocity());
        world().system<Physics>().syncRigidbody(*this);
    }
}

Vec3 Rigidbody::angularVelocity() const {
    if (PhysicsBody* b = body()) return vec(b->rigid->getAngularVelocity()) * kDegrees;
    return pending_.angularVelocity * kDegrees;
}

void Rigidbody::setAngularVelocity(Vec3 degreesPerSecond) {
    // Kept in radians, as Bullet uses: 180 degrees per second is stored as about 3.14.
    pending_.angularVelocity = degreesPerSecond / kDegrees;
    if (PhysicsBody* b = body()) {
        pending_.velocity = vec(b->rigid->getLinearVelocity());
        world().system<Physics>().syncRigidbody(*this);
    }
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    if (isKinematic_) return;
    // The floor keeps the division for an impulse away from zero.
    float m = mass_ > 1e-4f ? mass_ : 1e-4f;
    switch (mode) {
        // Forces add up until stepRigidBodies applies and clears them, while the last two modes
        // change the velocity at once. With mass 2, an acceleration of 10 adds a force of 20, and
        // an impulse of 6 adds 3 to the velocity.
        case ForceMode::Force: pending_.force += force; return;
        case ForceMode::Acceleration: pending_.force += force * m; return;
        case ForceMode::Impulse: setVelocity(velocity() + force / m); return;
        case ForceMode::VelocityChange: setVelocity(velocity() + force); return;
    }
}

}  // namespace engine
