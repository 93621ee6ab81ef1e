#pragma once
// The physics system: Bullet behind our own types. Each frame's physics phase
//   1. takes the place of every static and kinematic collider from its transform,
//   2. steps the rigid bodies (gravity, forces, contacts) and writes them back,
//   3. finds the overlaps that involve a trigger and sends onTriggerEnter for the new ones.
// Kinematic spheres (bullets) are tested over the whole path they moved this step, so they
// never pass through anything at any speed; they do not block character controllers or
// rigid bodies. Trigger calls go to the behaviours of both objects (the older collider's
// first), pair by pair in a fixed order: first the pairs found by contact, then each kinematic
// sphere's, nearest first along its path. "Older" and the order of pairs and spheres follow
// the order in which colliders first took part in physics. A callback that switches a collider off cancels its later
// pairs of the step. Pairs only form where at least one side moves (kinematic, dynamic or a
// character controller) and the two layers collide (setLayerCollision).
#include <memory>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/system.h"
#include "engine/math/ray.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace engine {

class Collider;
class CharacterController;
class Rigidbody;
struct PhysicsBody;

struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Collider* collider = nullptr;
};

enum class QueryTriggers { Include, Ignore };

class Physics : public System {
public:
    static constexpr SystemOrder order = SystemOrder::Physics;
    explicit Physics(World& world);
    ~Physics() override;

    void onPhysics() override;

    Vec3 gravity() const;
    void setGravity(Vec3 g);

    // Whether colliders on these layers meet (triggers and contacts); all pairs do by default.
    void setLayerCollision(int a, int b, bool collide);
    bool layersCollide(int a, int b) const { return (layerMasks_[a & 31] >> (b & 31)) & 1u; }

    // The first collider on `mask` along the ray within `maxDistance`, if any.
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask, RaycastHit* hit = nullptr,
                 QueryTriggers triggers = QueryTriggers::Include);
    bool raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit* hit = nullptr,
                 QueryTriggers triggers = QueryTriggers::Include) {
        return raycast(ray.origin, ray.direction, maxDistance, mask, hit, triggers);
    }
    // Every collider on `mask` that overlaps the sphere, oldest first, written into `out`
    // (cleared first; keep the vector to avoid allocating). Returns how many.
    int overlapSphere(Vec3 center, float radius, LayerMask mask, std::vector<Collider*>& out,
                      QueryTriggers triggers = QueryTriggers::Include);

    // For components.
    void add(Collider& c);
    void remove(Collider& c);
    void destroyBody(Collider& c);
    // Moves a character controller's capsule; see CharacterController::move.
    int moveCharacter(CharacterController& cc, Vec3 displacement);
    void syncRigidbody(Rigidbody& rb);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    uint32_t layerMasks_[32];
};


}  // namespace engine
