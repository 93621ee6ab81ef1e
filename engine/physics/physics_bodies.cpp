// Colliders joining and leaving physics, and the Bullet objects made for them.
#include <algorithm>

#include "engine/core/engine_assert.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_impl.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// Bullet takes the full length of a capsule's straight part, while dims.y is half of it: dims
// (0.5, 0.5, 1) gives an upright capsule 1 long between its cap centres and 2 overall.
std::unique_ptr<btCollisionShape> makeShape(ShapeKind kind, Vec3 dims) {
    switch (kind) {
        case ShapeKind::Box: return std::make_unique<btBoxShape>(bt(dims));
        case ShapeKind::Sphere: return std::make_unique<btSphereShape>(dims.x);
        case ShapeKind::Capsule:
            switch (static_cast<int>(dims.z)) {
                case 0: return std::make_unique<btCapsuleShapeX>(dims.x, dims.y * 2);
                case 2: return std::make_unique<btCapsuleShapeZ>(dims.x, dims.y * 2);
                default: return std::make_unique<btCapsuleShape>(dims.x, dims.y * 2);
            }
    }
    return nullptr;
}

}  // namespace

// Makes the body on the first join and reuses it later, so settings that may have changed while
// the collider was out are read again here. A collider already in the world is left as it is; new
// settings need a remove first.
void Physics::add(Collider& c) {
    Impl& m = *impl_;
    ENGINE_ASSERT(!m.stepping, "a collider joins physics while the world steps");
    if (c.body_ && c.body_->inWorld) return;
    Rigidbody* rb = c.getComponent<Rigidbody>();
    bool controller = dynamic_cast<CharacterController*>(&c) != nullptr;
    bool dynamic = rb && !rb->isKinematic() && !controller;
    // A dynamic body is a btRigidBody and the others are plain collision objects, so a change
    // between them needs a new body. The serial lives on the collider and survives this.
    if (c.body_ && (c.body_->dynamic != dynamic)) destroyBody(c);
    if (!c.body_) {
        c.body_ = std::make_unique<PhysicsBody>();
        c.body_->collider = &c;
        // Zero means no serial yet; nextSerial starts at 1.
        if (!c.serial_) c.serial_ = m.nextSerial++;
        c.body_->serial = c.serial_;
    }
    PhysicsBody& b = *c.body_;
    b.kind = c.kind();
    b.controller = controller;
    b.dynamic = dynamic;
    b.trigger = c.isTrigger();
    b.layer = c.gameObject().layer();
    b.moving = dynamic || controller || rb || c.movedOnce();
    b.swept = b.moving && !dynamic && !controller && b.kind == ShapeKind::Sphere;
    Vec3 dims = c.scaledDimensions(c.transform().lossyScale());
    // An unchanged size keeps its shape. A new shape frees the old one, so a reused object must be
    // pointed at it.
    if (!b.shape || !(dims == b.dims)) {
        b.dims = dims;
        b.shape = makeShape(b.kind, dims);
        if (b.object) b.object->setCollisionShape(b.shape.get());
    }
    if (!b.object) {
        if (dynamic) {
            btVector3 inertia(0, 0, 0);
            // Bullet treats a mass of zero as static, so the mass is kept just above it.
            float mass = std::max(rb->mass(), 1e-4f);
            b.shape->calculateLocalInertia(mass, inertia);
            b.rigid = new btRigidBody(mass, nullptr, b.shape.get(), inertia);
            b.object.reset(b.rigid);
        } else {
            b.object = std::make_unique<btCollisionObject>();
            b.object->setCollisionShape(b.shape.get());
        }
        b.object->setUserPointer(&b);
    }
    // A reused object still carries the flags of its last stay, so the three decided here are
    // cleared first.
    int flags = b.object->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (!dynamic) flags |= b.moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (b.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    b.object->setCollisionFlags(flags);
    m.placeFromTransform(b);
    // A sphere that joins has no path behind it; a position from an earlier stay would be swept as
    // one long move.
    b.prevPos = b.pos;
    if (b.swept) {
        m.swept.insert(std::lower_bound(m.swept.begin(), m.swept.end(), &b, Impl::bySerial), &b);
    } else if (dynamic) {
        b.rigid->setMassProps(std::max(rb->mass(), 1e-4f), b.rigid->getLocalInertia());
        b.rigid->setFlags(rb->useGravity() ? 0 : BT_DISABLE_WORLD_GRAVITY);
        b.rigid->forceActivationState(DISABLE_DEACTIVATION);
        // Setting the world transform does not touch the interpolation pose, which would otherwise
        // stay where it was.
        b.rigid->setInterpolationWorldTransform(b.rigid->getWorldTransform());
        m.world.addRigidBody(b.rigid);
        // With world gravity disabled, addRigidBody does not set the body's gravity, so a reused
        // body could keep an old value.
        if (!rb->useGravity()) b.rigid->setGravity(btVector3(0, 0, 0));
        // Velocities set or saved while the body was out of the world take effect now; remove()
        // saves them.
        auto& p = rb->pending();
        b.rigid->setLinearVelocity(bt(p.velocity));
        b.rigid->setAngularVelocity(bt(p.angularVelocity));
    } else {
        // Not simulated: the step leaves their boxes alone, and we move them ourselves.
        b.object->forceActivationState(DISABLE_SIMULATION);
        m.world.addCollisionObject(b.object.get());
    }
    b.inBullet = !b.swept;
    if (b.inBullet) m.placeLeaf(b);
    // A new generation changes id(), so pairs recorded during an earlier stay do not match this
    // one.
    b.generation = ++c.generation_;
    b.inWorld = true;
    m.bodies.insert(std::lower_bound(m.bodies.begin(), m.bodies.end(), &b, Impl::bySerial), &b);
}

// Undoes add() by the same route the body joined: rigid body, plain object or swept list. The body
// itself is kept for the next join, and a second call does nothing.
void Physics::remove(Collider& c) {
    ENGINE_ASSERT(!impl_->stepping, "a collider leaves physics while the world steps");
    PhysicsBody* b = c.body_.get();
    if (!b || !b->inWorld) return;
    if (b->dynamic) {
        if (Rigidbody* rb = c.getComponent<Rigidbody>()) {
            rb->pending().velocity = vec(b->rigid->getLinearVelocity());
            rb->pending().angularVelocity = vec(b->rigid->getAngularVelocity());
        }
        impl_->world.removeRigidBody(b->rigid);
    } else if (b->inBullet) {
        impl_->world.removeCollisionObject(b->object.get());
    } else {
        auto& s = impl_->swept;
        s.erase(std::lower_bound(s.begin(), s.end(), b, Impl::bySerial));
    }
    impl_->removeLeaf(*b);
    b->inWorld = b->inBullet = false;
    auto& list = impl_->bodies;
    // Serials are unique and the list is sorted by them, so the search lands on this very body.
    list.erase(std::lower_bound(list.begin(), list.end(), b, Impl::bySerial));
}

// Leaving comes first because Bullet and the lists hold raw pointers into the body.
void Physics::destroyBody(Collider& c) {
    remove(c);
    c.body_.reset();
}

// Pushes the pending velocities into a live dynamic body. For one outside the world nothing is
// lost: add() applies them when it joins.
void Physics::syncRigidbody(Rigidbody& rb) {
    PhysicsBody* b = rb.body();
    if (!b || !b->inWorld || !b->dynamic) return;
    auto& p = rb.pending();
    b->rigid->setLinearVelocity(bt(p.velocity));
    b->rigid->setAngularVelocity(bt(p.angularVelocity));
    b->rigid->activate(true);
}

}  // namespace engine
