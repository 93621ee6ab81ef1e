// Rays and overlaps: the layer trees of bodies in Bullet, then a plain pass over swept spheres.
#include <algorithm>

#include "engine/physics/physics_impl.h"

namespace engine {
namespace {

bool accepts(const PhysicsBody* b, LayerMask mask, QueryTriggers triggers) {
    return ((mask >> (b->layer & 31)) & 1u) && !(b->trigger && triggers == QueryTriggers::Ignore);
}

// The bodies whose boxes a ray crosses, tested exactly; the nearest hit is kept.
struct RayLeaves : btDbvt::ICollide {
    // One result serves all the trees walked, so its closest fraction keeps shrinking and a
    // farther hit cannot replace a nearer one.
    btTransform from, to;
    btCollisionWorld::ClosestRayResultCallback result;
    LayerMask mask;
    QueryTriggers triggers;
    RayLeaves(const btVector3& f, const btVector3& t, LayerMask m, QueryTriggers q)
        : from(btQuaternion::getIdentity(), f), to(btQuaternion::getIdentity(), t), result(f, t), mask(m), triggers(q) {}
    void Process(const btDbvtNode* leaf) override {
        auto* b = static_cast<PhysicsBody*>(leaf->data);
        if (!accepts(b, mask, triggers)) return;
        btCollisionWorld::rayTestSingle(from, to, b->object.get(), b->shape.get(), b->object->getWorldTransform(), result);
    }
};

}  // namespace

// Walks the trees of the requested layers first, then lets swept spheres compete with the best hit
// found there. Fractions along the ray become distances by multiplying with length.
bool Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask, RaycastHit* hit,
                      QueryTriggers triggers) {
    Vec3 dir = direction.normalized();
    // Written as a negated comparison so that a NaN distance is refused too.
    if (dir == Vec3::zero() || !(maxDistance > 0)) return false;
    // The cap keeps an infinite distance from producing an unusable end point. It must match
    // length below, or fractions would scale to wrong distances.
    btVector3 from = bt(origin), to = bt(origin + dir * std::min(maxDistance, 1e6f));
    float length = std::min(maxDistance, 1e6f);
    RayLeaves rays(from, to, mask, triggers);
    btVector3 inverse, none(0, 0, 0);
    unsigned int signs[3];
    for (int a = 0; a < 3; ++a) {
        // An axis the ray does not move along gets a huge inverse in place of a division by zero.
        inverse[a] = dir[a] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[a];
        signs[a] = inverse[a] < 0;
    }
    auto& cb = rays.result;
    // Each round clears the lowest set bit: a mask of binary 1010 visits layer 1, then layer 3.
    // Layers with empty trees are skipped.
    for (LayerMask left = mask & impl_->occupied; left; left &= left - 1) {
        const btDbvt& tree = impl_->layerTrees[std::countr_zero(left)];
        // Boxes beyond the nearest hit so far cannot hold a nearer one.
        tree.rayTestInternal(tree.m_root, from, to, inverse, signs, cb.m_closestHitFraction * length, none, none,
                                 impl_->stack, rays);
    }
    RaycastHit best;
    bool found = cb.hasHit();
    if (found) {
        best = {vec(cb.m_hitPointWorld), vec(cb.m_hitNormalWorld).normalized(), cb.m_closestHitFraction * length,
                PhysicsBody::of(cb.m_collisionObject)->collider};
    }
    if (mask & impl_->sweptLayers)
        for (PhysicsBody* s : impl_->swept) {
            if (!accepts(s, mask, triggers)) continue;
            // The ray against the sphere: a zero-radius sweep.
            float t = shapes::sweepSphere(origin, origin + dir * length, 0, Impl::placed(*s));
            // A negative t is a miss. On a 40-unit ray t = 0.25 is distance 10, which must be
            // strictly nearer than the best so far; on a tie the earlier find stays.
            if (t < 0 || (found && t * length >= best.distance)) continue;
            Vec3 p = origin + dir * (t * length);
            best = {p, (p - s->pos).normalized(), t * length, s->collider};
            found = true;
        }
    // On a miss the caller's hit is left untouched.
    if (found && hit) *hit = best;
    return found;
}

// Collects bodies by box from the trees, then tests the exact shapes, since a box can meet the
// query where its shape does not.
int Physics::overlapSphere(Vec3 center, float radius, LayerMask mask, std::vector<Collider*>& out, QueryTriggers triggers) {
    out.clear();
    // Negative and NaN radii find nothing, with `out` already cleared; zero is allowed and tests a
    // point.
    if (!(radius >= 0)) return 0;
    Impl& m = *impl_;
    Vec3 r{radius, radius, radius};
    m.query(center - r, center + r, mask);
    // Filters the list in place: kept never runs ahead of the element being read, so nothing
    // unread is overwritten.
    size_t kept = 0;
    for (PhysicsBody* b : m.found)
        if (accepts(b, mask, triggers) && shapes::sphereOverlaps(center, radius, Impl::placed(*b))) m.found[kept++] = b;
    m.found.resize(kept);
    if (mask & m.sweptLayers)
        for (PhysicsBody* s : m.swept)
            if (accepts(s, mask, triggers) && shapes::sphereOverlaps(center, radius, Impl::placed(*s))) m.found.push_back(s);
    // Tree order depends on how the boxes were inserted and moved, so sorting by serial is what
    // makes the result oldest first.
    std::sort(m.found.begin(), m.found.end(), Impl::bySerial);
    for (PhysicsBody* b : m.found) out.push_back(b->collider);
    return static_cast<int>(out.size());
}

}  // namespace engine
