#pragma once
// Inside the physics module only: the state behind `Physics` that its files share, one file a
// section: physics.cpp (the system), physics_bodies.cpp (colliders joining and leaving),
// physics_step.cpp (placing and stepping), physics_triggers.cpp (trigger pairs and their calls),
// physics_queries.cpp (rays and overlaps) and physics_character.cpp (character motion).
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <bit>
#include <vector>

#include "engine/physics/bullet_memory.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/shape_tests.h"

namespace engine {

struct Physics::Impl {
    static constexpr float kMaxStep = 1.f / 20.f;  // a long frame is stepped as this, not as one leap
    static constexpr float kLeafMargin = 0.2f;     // a moving body's query box is refitted only when it leaves this slack

    // Pairs are filtered once, when their boxes first meet, by our own rules (see physics.h);
    // everything that passes is worth the narrow phase.
    class Dispatcher : public btCollisionDispatcher {
    public:
        using btCollisionDispatcher::btCollisionDispatcher;
        bool needsCollision(const btCollisionObject*, const btCollisionObject*) override { return true; }
    };

    struct PairFilter : btOverlapFilterCallback {
        const Physics* physics = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            const PhysicsBody* a = PhysicsBody::of(static_cast<btCollisionObject*>(p0->m_clientObject));
            const PhysicsBody* b = PhysicsBody::of(static_cast<btCollisionObject*>(p1->m_clientObject));
            if (&a->collider->gameObject() == &b->collider->gameObject()) return false;
            if (!physics->layersCollide(a->layer, b->layer)) return false;
            if (a->trigger || b->trigger) return a->moving || b->moving;
            return a->dynamic || b->dynamic;  // a contact only matters to a body that responds
        }
    };

    struct Pair {
        uint64_t lo, hi;
        bool operator<(const Pair& o) const { return lo != o.lo ? lo < o.lo : hi < o.hi; }
        bool operator==(const Pair& o) const = default;
    };

    struct Enter {
        Pair key;
        Collider* a;
        Collider* b;
        uint64_t idA, idB;
    };

    struct Candidate {
        float t;
        PhysicsBody* body;
    };

    static bool bySerial(const PhysicsBody* x, const PhysicsBody* y) { return x->serial < y->serial; }
    static shapes::Placed placed(const PhysicsBody& b) { return {b.kind, b.dims, b.pos, b.rot}; }

    bool pooled = (useBulletBlockPool(), true);  // first: before any Bullet allocation below
    btDefaultCollisionConfiguration config;
    Dispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    std::vector<PhysicsBody*> bodies;  // in the world, by serial
    // Swept spheres stay out of Bullet's tree, where hundreds of bullets would make every
    // pair search and ray walk longer; queries look at them in a plain pass.
    std::vector<PhysicsBody*> swept;   // by serial
    LayerMask sweptLayers = 0;         // layers that some swept sphere is on
    uint32_t nextSerial = 1;
    std::vector<Pair> current, next;
    std::vector<Enter> enters;
    std::vector<PhysicsBody*> found;
    std::vector<Candidate> hits;
    // Queries walk only the layers they ask for: each layer keeps a tree of its bodies' boxes
    // beside Bullet's broadphase, which mixes them all, so that a ray looking for walls does
    // not visit every enemy of the crowd it crosses.
    btDbvt layerTrees[32];
    LayerMask occupied = 0;  // layers whose tree has leaves
    btNodeStack stack;
    std::vector<const btDbvtNode*> nodes;  // kept between walks, so that they allocate nothing
    bool stepping = false;  // Bullet steps or its pairs are read: no collider may join or leave

    void placeFromTransform(PhysicsBody& b) {
        const Transform& t = b.collider->transform();
        placeAt(b, t.position(), b.controller ? Quat::identity() : t.rotation(), t.lossyScale());
    }

    // The object's pose as read from its transform (a controller's capsule stays upright).
    void placeAt(PhysicsBody& b, Vec3 position, Quat rotation, Vec3 scale) {
        b.objectPos = position;
        b.objectRot = rotation;
        b.scale = scale;
        b.pos = b.objectPos + b.objectRot * Vec3::scale(b.collider->center(), b.scale);
        b.rot = b.objectRot;
        b.object->setWorldTransform(btTransform(bt(b.rot), bt(b.pos)));
    }

    // Bullet's box and the query tree's box of a body in Bullet follow its pose.
    void syncBox(PhysicsBody& b) {
        world.updateSingleAabb(b.object.get());
        placeLeaf(b);
    }

    void placeLeaf(PhysicsBody& b) {
        btVector3 lo, hi;
        b.shape->getAabb(b.object->getWorldTransform(), lo, hi);
        btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
        int layer = b.layer & 31;
        if (b.leaf && b.leafLayer != layer) removeLeaf(b);
        if (b.leaf) {
            layerTrees[layer].update(b.leaf, box, kLeafMargin);
        } else {
            b.leaf = layerTrees[layer].insert(box, &b);
            b.leafLayer = layer;
            occupied |= 1u << layer;
        }
    }

    void removeLeaf(PhysicsBody& b) {
        if (!b.leaf) return;
        layerTrees[b.leafLayer].remove(b.leaf);
        b.leaf = nullptr;
        if (!layerTrees[b.leafLayer].m_root) occupied &= ~(1u << b.leafLayer);
    }

    // Bodies in Bullet on the layers of `mask` whose boxes meet [lo, hi], into `found`.
    void query(Vec3 lo, Vec3 hi, LayerMask mask) {
        found.clear();
        btDbvtVolume box = btDbvtVolume::FromMM(bt(lo), bt(hi));
        for (LayerMask left = mask & occupied; left; left &= left - 1) {
            const btDbvtNode* root = layerTrees[std::countr_zero(left)].m_root;
            if (!Intersect(root->volume, box)) continue;
            nodes.push_back(root);
            while (!nodes.empty()) {
                const btDbvtNode* n = nodes.back();
                nodes.pop_back();
                if (n->isleaf()) {
                    found.push_back(static_cast<PhysicsBody*>(n->data));
                    continue;
                }
                for (const btDbvtNode* child : n->childs)
                    if (Intersect(child->volume, box)) nodes.push_back(child);
            }
        }
    }

    // The sections of the step (physics.h), in order.
    void placeColliders(Physics& physics);
    void stepRigidBodies(float dt);
    void findTriggerPairs(const Physics& physics);
    void sendTriggerEnters();
};

}  // namespace engine
