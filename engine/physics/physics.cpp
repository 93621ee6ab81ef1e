/*
 * Sets up and takes down the state the physics module shares, starting with every layer meeting
 * every other and our pair filter hooked into Bullet, and passes gravity and layer settings
 * through.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/physics/physics_impl.h"

namespace engine {

Physics::Physics(World& w) : System(w), impl_(std::make_unique<Impl>()) {
    std::fill(std::begin(layerMasks_), std::end(layerMasks_), ~0u);
    impl_->filter.physics = this;
    impl_->world.getPairCache()->setOverlapFilterCallback(&impl_->filter);
    impl_->world.setForceUpdateAllAabbs(false);
    impl_->world.setGravity(btVector3(0, -9.81f, 0));
    impl_->current.reserve(1024);
    impl_->next.reserve(1024);
    impl_->enters.reserve(256);
    impl_->found.reserve(256);
    impl_->hits.reserve(64);
    impl_->nodes.reserve(128);
    impl_->bodies.reserve(2048);
    impl_->swept.reserve(1024);
}

Physics::~Physics() {
    // The colliders own these bodies, so they are detached here and not freed.
    for (PhysicsBody* b : impl_->bodies) {
        if (b->inBullet) impl_->world.removeCollisionObject(b->object.get());
        impl_->removeLeaf(*b);
        b->inBullet = b->inWorld = false;
    }
}

Vec3 Physics::gravity() const { return vec(impl_->world.getGravity()); }
void Physics::setGravity(Vec3 g) { impl_->world.setGravity(bt(g)); }

void Physics::setLayerCollision(int a, int b, bool collide) {
    // The table stays symmetric because layersCollide reads a single row: (3, 5, false) clears bit
    // 5 of row 3 and bit 3 of row 5.
    auto set = [&](int x, int y) {
        if (collide) layerMasks_[x & 31] |= 1u << (y & 31);
        else layerMasks_[x & 31] &= ~(1u << (y & 31));
    };
    set(a, b);
    set(b, a);
}

}  // namespace engine
