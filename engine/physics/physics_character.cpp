// Character motion: the capsule swept along its move, sliding along what it meets.
#include <algorithm>

#include "engine/physics/character_controller.h"
#include "engine/physics/physics_impl.h"

namespace engine {

namespace {

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    const PhysicsBody* self;
    const Physics* physics;
    btVector3 dir;
    SweepCallback(const PhysicsBody* s, const Physics* p, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), self(s), physics(p), dir((to - from).normalized()) {}
    // Replaces Bullet's group and mask test with our layer table. Swept spheres are not in
    // Bullet's world, so they cannot block a character.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsBody* o = PhysicsBody::of(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return o != self && !o->trigger && physics->layersCollide(self->layer, o->layer);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Returning 1 leaves the closest hit as it was. Walking along a floor gives a dot product
        // of 0 and is let through; falling straight onto it gives -1 and counts as a hit.
        if (n.dot(dir) >= -1e-3f) return 1;  // touching but moving away or along: not in the way
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

}  // namespace

// Sweeps the capsule up to three times, each time spending what is left of the move along the
// surfaces met, and returns the sides touched. Outside physics the object simply moves, with no
// collision test.
int Physics::moveCharacter(CharacterController& cc, Vec3 displacement) {
    Impl& m = *impl_;
    PhysicsBody* b = cc.body();
    Transform& t = cc.transform();
    if (!b || !b->inWorld) {
        t.setPosition(t.position() + displacement);
        return CollidedNone;
    }
    auto* shape = static_cast<btConvexShape*>(b->shape.get());
    float skin = std::max(cc.skinWidth(), 1e-4f);
    // The centre is scaled but not rotated, matching placeFromTransform, which keeps a controller
    // upright.
    Vec3 offset = Vec3::scale(cc.center(), t.lossyScale());
    Vec3 pos = t.position() + offset;
    Vec3 remaining = displacement;
    Vec3 firstNormal;
    int flags = CollidedNone;
    for (int iteration = 0; iteration < 3; ++iteration) {
        float len = remaining.length();
        if (len < 1e-6f) break;
        Vec3 dir = remaining / len;
        // The sweep reaches one skin width past the move, so that a surface just beyond its end
        // still keeps its gap.
        btTransform from(btQuaternion::getIdentity(), bt(pos)), to(btQuaternion::getIdentity(), bt(pos + dir * (len + skin)));
        SweepCallback cb(b, this, from.getOrigin(), to.getOrigin());
        m.world.convexSweepTest(shape, from, to, cb, 0);
        if (!cb.hasHit()) {
            pos += remaining;
            break;
        }
        // Stops a skin width short of the hit. With len 1, skin 0.1 and a hit at fraction 0.5,
        // travel is 0.55 - 0.1 = 0.45 and 0.55 remains.
        float travel = std::max(0.f, cb.m_closestHitFraction * (len + skin) - skin);
        travel = std::min(travel, len);
        pos += dir * travel;
        Vec3 n = vec(cb.m_hitNormalWorld).normalized();
        // A normal with y above 0.7 is a slope of up to about 45 degrees and counts as ground.
        flags |= n.y > 0.7f ? CollidedBelow : n.y < -0.7f ? CollidedAbove : CollidedSides;
        remaining = dir * (len - travel);
        if (iteration == 0) {
            firstNormal = n;
            // Drops the part going into the surface: (0.3, -0.4, 0) on a flat floor becomes (0.3,
            // 0, 0).
            remaining -= n * Vec3::dot(remaining, n);
        } else {
            // Two walls: only the line along both is free (straight up for two upright walls).
            Vec3 crease = Vec3::cross(firstNormal, n).normalized();
            // Parallel normals have no crease, so the move then slides along the latest surface
            // alone.
            remaining = crease == Vec3::zero() ? remaining - n * Vec3::dot(remaining, n)
                                               : crease * Vec3::dot(remaining, crease);
        }
    }
    t.setPosition(pos - offset);
    // The body follows at once, so later sweeps and queries in the same frame meet it at its new
    // place.
    m.placeFromTransform(*b);
    if (b->inBullet) m.syncBox(*b);
    return flags;
}

}  // namespace engine
