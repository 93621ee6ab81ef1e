// The physics phase: colliders placed from their transforms, the rigid bodies stepped, then the
// trigger pairs found and called (physics_triggers.cpp).
#include <algorithm>

#include "engine/core/world.h"
#include "engine/physics/physics_impl.h"
#include "engine/physics/rigidbody.h"

namespace engine {

void Physics::onPhysics() {
    Impl& m = *impl_;
    float dt = std::min(world().time().deltaTime, Impl::kMaxStep);
    if (dt <= 0) return;
    m.placeColliders(*this);
    // From the step until the pairs are read, Bullet's lists are in use: nothing joins or leaves.
    m.stepping = true;
    m.stepRigidBodies(dt);
    m.findTriggerPairs(*this);
    m.stepping = false;
    m.sendTriggerEnters();
}

// 1. Static and kinematic colliders take their place from their transforms.
void Physics::Impl::placeColliders(Physics& physics) {
    for (size_t i = 0; i < bodies.size(); ++i) {
        PhysicsBody& b = *bodies[i];
        b.layer = b.collider->gameObject().layer();
        if (b.leaf && b.leafLayer != (b.layer & 31)) placeLeaf(b);
        const Transform& t = b.collider->transform();
        Vec3 p = t.position();
        Quat q = b.controller ? Quat::identity() : t.rotation();
        Vec3 s = t.lossyScale();
        if (p == b.objectPos && q == b.objectRot && s == b.scale) continue;
        if (b.dynamic) {  // placed by code since the last step: a teleport
            placeAt(b, p, q, s);
            b.rigid->setInterpolationWorldTransform(b.rigid->getWorldTransform());
            syncBox(b);
            continue;
        }
        if (!(s == b.scale) || !b.moving) {
            // A new size or the first move: join again, so pairs are found under the new rules.
            b.collider->markMoved();
            Vec3 from = b.pos;
            Collider& c = *b.collider;
            physics.remove(c);
            physics.add(c);
            c.body()->prevPos = from;
            continue;
        }
        placeAt(b, p, q, s);
        if (b.inBullet) syncBox(b);
    }
}

// 2. Rigid bodies: their forces applied, the step, their poses written back.
void Physics::Impl::stepRigidBodies(float dt) {
    for (PhysicsBody* b : bodies) {
        if (!b->dynamic) continue;
        if (Rigidbody* rb = b->collider->getComponent<Rigidbody>()) {
            Vec3& f = rb->pending().force;
            if (!(f == Vec3::zero())) b->rigid->applyCentralForce(bt(f));
            f = {};
        }
    }
    world.stepSimulation(dt, 0);
    for (PhysicsBody* b : bodies) {
        if (!b->dynamic) continue;
        const btTransform& wt = b->rigid->getWorldTransform();
        b->pos = vec(wt.getOrigin());
        b->rot = quat(wt.getRotation());
        Transform& t = b->collider->transform();
        t.setRotation(b->rot);
        t.setPosition(b->pos - b->rot * Vec3::scale(b->collider->center(), b->scale));
        b->objectPos = t.position();
        b->objectRot = t.rotation();
        placeLeaf(*b);
    }
}

}  // namespace engine
