#include "engine/physics/physics.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/bullet_memory.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_tests.h"

namespace engine {
namespace {

constexpr float kMaxStep = 1.f / 20.f;  // a long frame is stepped as this, not as one leap
constexpr float kLeafMargin = 0.2f;     // a moving body's query box is refitted only when it leaves this slack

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

bool bySerial(const PhysicsBody* x, const PhysicsBody* y) { return x->serial < y->serial; }

shapes::Placed placed(const PhysicsBody& b) { return {b.kind, b.dims, b.pos, b.rot}; }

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

bool live(const Collider* c, uint64_t id) { return c->body() && c->body()->inWorld && c->body()->id() == id; }

void deliver(GameObject& object, Collider& other) {
    const auto& list = object.components();
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i].get();
        if (c->enabled() && object.activeInHierarchy()) c->onTriggerEnter(other);
    }
}

}  // namespace

struct Physics::Impl {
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
};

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
    for (PhysicsBody* b : impl_->bodies) {
        if (b->inBullet) impl_->world.removeCollisionObject(b->object.get());
        impl_->removeLeaf(*b);
        b->inBullet = b->inWorld = false;
    }
}

Vec3 Physics::gravity() const { return vec(impl_->world.getGravity()); }
void Physics::setGravity(Vec3 g) { impl_->world.setGravity(bt(g)); }

void Physics::setLayerCollision(int a, int b, bool collide) {
    auto set = [&](int x, int y) {
        if (collide) layerMasks_[x & 31] |= 1u << (y & 31);
        else layerMasks_[x & 31] &= ~(1u << (y & 31));
    };
    set(a, b);
    set(b, a);
}

// ---------------------------------------------------------------- membership

void Physics::add(Collider& c) {
    Impl& m = *impl_;
    if (c.body_ && c.body_->inWorld) return;
    Rigidbody* rb = c.getComponent<Rigidbody>();
    bool controller = dynamic_cast<CharacterController*>(&c) != nullptr;
    bool dynamic = rb && !rb->isKinematic() && !controller;
    if (c.body_ && (c.body_->dynamic != dynamic)) destroyBody(c);
    if (!c.body_) {
        c.body_ = new PhysicsBody;
        c.body_->collider = &c;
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
    if (!b.shape || !(dims == b.dims)) {
        b.dims = dims;
        b.shape = makeShape(b.kind, dims);
        if (b.object) b.object->setCollisionShape(b.shape.get());
    }
    if (!b.object) {
        if (dynamic) {
            btVector3 inertia(0, 0, 0);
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
    int flags = b.object->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (!dynamic) flags |= b.moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (b.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    b.object->setCollisionFlags(flags);
    m.placeFromTransform(b);
    b.prevPos = b.pos;
    if (b.swept) {
        m.swept.insert(std::lower_bound(m.swept.begin(), m.swept.end(), &b, bySerial), &b);
    } else if (dynamic) {
        b.rigid->setMassProps(std::max(rb->mass(), 1e-4f), b.rigid->getLocalInertia());
        b.rigid->setFlags(rb->useGravity() ? 0 : BT_DISABLE_WORLD_GRAVITY);
        b.rigid->forceActivationState(DISABLE_DEACTIVATION);
        b.rigid->setInterpolationWorldTransform(b.rigid->getWorldTransform());
        m.world.addRigidBody(b.rigid);
        if (!rb->useGravity()) b.rigid->setGravity(btVector3(0, 0, 0));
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
    b.generation = ++c.generation_;
    b.inWorld = true;
    m.bodies.insert(std::lower_bound(m.bodies.begin(), m.bodies.end(), &b, bySerial), &b);
}

void Physics::remove(Collider& c) {
    PhysicsBody* b = c.body_;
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
        s.erase(std::lower_bound(s.begin(), s.end(), b, bySerial));
    }
    impl_->removeLeaf(*b);
    b->inWorld = b->inBullet = false;
    auto& list = impl_->bodies;
    list.erase(std::lower_bound(list.begin(), list.end(), b, bySerial));
}

void Physics::destroyBody(Collider& c) {
    remove(c);
    delete c.body_;
    c.body_ = nullptr;
}

// ---------------------------------------------------------------- the step

void Physics::onPhysics() {
    Impl& m = *impl_;
    float dt = std::min(world().time().deltaTime, kMaxStep);
    if (dt <= 0) return;

    // 1. Static and kinematic colliders take their place from their transforms.
    for (size_t i = 0; i < m.bodies.size(); ++i) {
        PhysicsBody& b = *m.bodies[i];
        b.layer = b.collider->gameObject().layer();
        if (b.leaf && b.leafLayer != (b.layer & 31)) m.placeLeaf(b);
        const Transform& t = b.collider->transform();
        Vec3 p = t.position();
        Quat q = b.controller ? Quat::identity() : t.rotation();
        Vec3 s = t.lossyScale();
        if (p == b.objectPos && q == b.objectRot && s == b.scale) continue;
        if (b.dynamic) {  // placed by code since the last step: a teleport
            m.placeAt(b, p, q, s);
            b.rigid->setInterpolationWorldTransform(b.rigid->getWorldTransform());
            m.syncBox(b);
            continue;
        }
        if (!(s == b.scale) || !b.moving) {
            // A new size or the first move: join again, so pairs are found under the new rules.
            b.collider->markMoved();
            Vec3 from = b.pos;
            Collider& c = *b.collider;
            remove(c);
            add(c);
            c.body()->prevPos = from;
            continue;
        }
        m.placeAt(b, p, q, s);
        if (b.inBullet) m.syncBox(b);
    }

    // 2. Rigid bodies.
    for (PhysicsBody* b : m.bodies) {
        if (!b->dynamic) continue;
        if (Rigidbody* rb = b->collider->getComponent<Rigidbody>()) {
            Vec3& f = rb->pending().force;
            if (!(f == Vec3::zero())) b->rigid->applyCentralForce(bt(f));
            f = {};
        }
    }
    m.world.stepSimulation(dt, 0);
    for (PhysicsBody* b : m.bodies) {
        if (!b->dynamic) continue;
        const btTransform& wt = b->rigid->getWorldTransform();
        b->pos = vec(wt.getOrigin());
        b->rot = quat(wt.getRotation());
        Transform& t = b->collider->transform();
        t.setRotation(b->rot);
        t.setPosition(b->pos - b->rot * Vec3::scale(b->collider->center(), b->scale));
        b->objectPos = t.position();
        b->objectRot = t.rotation();
        m.placeLeaf(*b);
    }

    // 3. Overlaps with a trigger: contacts of the step, then the paths of swept spheres.
    m.enters.clear();
    m.next.clear();
    auto record = [&](PhysicsBody* a, PhysicsBody* b) {
        if (a->serial > b->serial) std::swap(a, b);
        Pair key{a->id(), b->id()};
        m.next.push_back(key);
        m.enters.push_back({key, a->collider, b->collider, a->id(), b->id()});
    };
    int manifolds = m.dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* pm = m.dispatcher.getManifoldByIndexInternal(i);
        auto* a = PhysicsBody::of(pm->getBody0());
        auto* b = PhysicsBody::of(pm->getBody1());
        if (!(a->trigger || b->trigger)) continue;
        bool touching = false;
        for (int k = 0; k < pm->getNumContacts() && !touching; ++k) touching = pm->getContactPoint(k).getDistance() < 0;
        if (touching) record(a, b);
    }
    std::sort(m.enters.begin(), m.enters.end(),
              [](const Enter& x, const Enter& y) { return x.key < y.key; });
    m.sweptLayers = 0;
    for (PhysicsBody* s : m.swept) m.sweptLayers |= 1u << (s->layer & 31);
    for (size_t i = 0; i < m.swept.size(); ++i) {
        PhysicsBody* s = m.swept[i];
        float r = s->dims.x;
        Vec3 lo{std::min(s->prevPos.x, s->pos.x) - r, std::min(s->prevPos.y, s->pos.y) - r, std::min(s->prevPos.z, s->pos.z) - r};
        Vec3 hi{std::max(s->prevPos.x, s->pos.x) + r, std::max(s->prevPos.y, s->pos.y) + r, std::max(s->prevPos.z, s->pos.z) + r};
        m.query(lo, hi, layerMasks_[s->layer & 31]);
        if (layerMasks_[s->layer & 31] & m.sweptLayers)
            for (size_t k = i + 1; k < m.swept.size(); ++k) {  // each pair of spheres once
                const PhysicsBody* o = m.swept[k];
                float ro = o->dims.x;
                bool apart = false;
                for (int a = 0; a < 3 && !apart; ++a)
                    apart = std::max(o->pos[a], o->prevPos[a]) + ro < lo[a] || std::min(o->pos[a], o->prevPos[a]) - ro > hi[a];
                if (!apart) m.found.push_back(m.swept[k]);
            }
        m.hits.clear();
        for (PhysicsBody* o : m.found) {
            if (!(s->trigger || o->trigger)) continue;
            if (&o->collider->gameObject() == &s->collider->gameObject() || !layersCollide(s->layer, o->layer)) continue;
            float t = o->swept ? shapes::sweepSpheres(s->prevPos, s->pos, r, o->prevPos, o->pos, o->dims.x)
                               : shapes::sweepSphere(s->prevPos, s->pos, r, placed(*o));
            if (t >= 0) m.hits.push_back({t, o});
        }
        std::sort(m.hits.begin(), m.hits.end(), [](const Candidate& x, const Candidate& y) {
            return x.t != y.t ? x.t < y.t : x.body->serial < y.body->serial;
        });
        for (const Candidate& h : m.hits) record(s, h.body);
        s->prevPos = s->pos;
    }
    std::sort(m.next.begin(), m.next.end());
    m.next.erase(std::unique(m.next.begin(), m.next.end()), m.next.end());
    m.current.swap(m.next);

    // 4. The new ones, in order; a callback may switch off a collider that a later pair needs.
    for (const Enter& e : m.enters) {
        if (std::binary_search(m.next.begin(), m.next.end(), e.key)) continue;
        if (!live(e.a, e.idA) || !live(e.b, e.idB)) continue;
        deliver(e.a->gameObject(), *e.b);
        if (!live(e.a, e.idA) || !live(e.b, e.idB)) continue;
        deliver(e.b->gameObject(), *e.a);
    }
}

// ---------------------------------------------------------------- queries

namespace {

bool accepts(const PhysicsBody* b, LayerMask mask, QueryTriggers triggers) {
    return ((mask >> (b->layer & 31)) & 1u) && !(b->trigger && triggers == QueryTriggers::Ignore);
}

// The bodies whose boxes a ray crosses, tested exactly; the nearest hit is kept.
struct RayLeaves : btDbvt::ICollide {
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

bool Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask, RaycastHit* hit,
                      QueryTriggers triggers) {
    Vec3 dir = direction.normalized();
    if (dir == Vec3::zero() || !(maxDistance > 0)) return false;
    btVector3 from = bt(origin), to = bt(origin + dir * std::min(maxDistance, 1e6f));
    float length = std::min(maxDistance, 1e6f);
    RayLeaves rays(from, to, mask, triggers);
    btVector3 inverse, none(0, 0, 0);
    unsigned int signs[3];
    for (int a = 0; a < 3; ++a) {
        inverse[a] = dir[a] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[a];
        signs[a] = inverse[a] < 0;
    }
    auto& cb = rays.result;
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
            float t = shapes::sweepSphere(origin, origin + dir * length, 0, placed(*s));
            if (t < 0 || (found && t * length >= best.distance)) continue;
            Vec3 p = origin + dir * (t * length);
            best = {p, (p - s->pos).normalized(), t * length, s->collider};
            found = true;
        }
    if (found && hit) *hit = best;
    return found;
}

int Physics::overlapSphere(Vec3 center, float radius, LayerMask mask, std::vector<Collider*>& out, QueryTriggers triggers) {
    out.clear();
    if (!(radius >= 0)) return 0;
    Impl& m = *impl_;
    Vec3 r{radius, radius, radius};
    m.query(center - r, center + r, mask);
    size_t kept = 0;
    for (PhysicsBody* b : m.found)
        if (accepts(b, mask, triggers) && shapes::sphereOverlaps(center, radius, placed(*b))) m.found[kept++] = b;
    m.found.resize(kept);
    if (mask & m.sweptLayers)
        for (PhysicsBody* s : m.swept)
            if (accepts(s, mask, triggers) && shapes::sphereOverlaps(center, radius, placed(*s))) m.found.push_back(s);
    std::sort(m.found.begin(), m.found.end(), bySerial);
    for (PhysicsBody* b : m.found) out.push_back(b->collider);
    return static_cast<int>(out.size());
}

// ---------------------------------------------------------------- character motion

namespace {

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    const PhysicsBody* self;
    const Physics* physics;
    btVector3 dir;
    SweepCallback(const PhysicsBody* s, const Physics* p, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), self(s), physics(p), dir((to - from).normalized()) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsBody* o = PhysicsBody::of(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return o != self && !o->trigger && physics->layersCollide(self->layer, o->layer);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.dot(dir) >= -1e-3f) return 1;  // touching but moving away or along: not in the way
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

}  // namespace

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
    Vec3 offset = Vec3::scale(cc.center(), t.lossyScale());
    Vec3 pos = t.position() + offset;
    Vec3 remaining = displacement;
    Vec3 firstNormal;
    int flags = CollidedNone;
    for (int iteration = 0; iteration < 3; ++iteration) {
        float len = remaining.length();
        if (len < 1e-6f) break;
        Vec3 dir = remaining / len;
        btTransform from(btQuaternion::getIdentity(), bt(pos)), to(btQuaternion::getIdentity(), bt(pos + dir * (len + skin)));
        SweepCallback cb(b, this, from.getOrigin(), to.getOrigin());
        m.world.convexSweepTest(shape, from, to, cb, 0);
        if (!cb.hasHit()) {
            pos += remaining;
            break;
        }
        float travel = std::max(0.f, cb.m_closestHitFraction * (len + skin) - skin);
        travel = std::min(travel, len);
        pos += dir * travel;
        Vec3 n = vec(cb.m_hitNormalWorld).normalized();
        flags |= n.y > 0.7f ? CollidedBelow : n.y < -0.7f ? CollidedAbove : CollidedSides;
        remaining = dir * (len - travel);
        if (iteration == 0) {
            firstNormal = n;
            remaining -= n * Vec3::dot(remaining, n);
        } else {
            // Two walls: only the line along both is free (straight up for two upright walls).
            Vec3 crease = Vec3::cross(firstNormal, n).normalized();
            remaining = crease == Vec3::zero() ? remaining - n * Vec3::dot(remaining, n)
                                               : crease * Vec3::dot(remaining, crease);
        }
    }
    t.setPosition(pos - offset);
    m.placeFromTransform(*b);
    if (b->inBullet) m.syncBox(*b);
    return flags;
}

void Physics::syncRigidbody(Rigidbody& rb) {
    PhysicsBody* b = rb.body();
    if (!b || !b->inWorld || !b->dynamic) return;
    auto& p = rb.pending();
    b->rigid->setLinearVelocity(bt(p.velocity));
    b->rigid->setAngularVelocity(bt(p.angularVelocity));
    b->rigid->activate(true);
}

}  // namespace engine
