// Trigger pairs: found among the step's contacts and along the swept spheres' paths, then the
// new ones called, in the order physics.h gives.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/physics_impl.h"

namespace engine {
namespace {

// A pair is recorded with the ids of its bodies, so a collider passes only while it has a body, in
// the world, under that same id. A body exchanged by an earlier callback fails the test.
bool live(const Collider* c, uint64_t id) { return c->body() && c->body()->inWorld && c->body()->id() == id; }

void deliver(GameObject& object, Collider& other) {
    const auto& list = object.components();
    // Counted by index, with the size read again each round, because a callback may add or remove
    // components and that would invalidate an iterator.
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i].get();
        if (c->enabled() && object.activeInHierarchy()) c->onTriggerEnter(other);
    }
}

}  // namespace

// 3. Overlaps with a trigger: contacts of the step, then the paths of swept spheres.
void Physics::Impl::findTriggerPairs(const Physics& physics) {
    enters.clear();
    next.clear();
    auto record = [&](PhysicsBody* a, PhysicsBody* b) {
        // The lower serial goes first, so a pair gets one key whichever side found it. Serials 7
        // and 3 give the key (id of 3, id of 7) both ways, which the unique and the binary search
        // below rely on.
        if (a->serial > b->serial) std::swap(a, b);
        Pair key{a->id(), b->id()};
        next.push_back(key);
        enters.push_back({key, a->collider, b->collider, a->id(), b->id()});
    };
    int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* pm = dispatcher.getManifoldByIndexInternal(i);
        auto* a = PhysicsBody::of(pm->getBody0());
        auto* b = PhysicsBody::of(pm->getBody1());
        if (!(a->trigger || b->trigger)) continue;
        bool touching = false;
        // Bullet also keeps contact points for shapes that are near but still apart. Only a
        // negative distance is an overlap, so shapes that meet at exactly 0 do not count yet.
        for (int k = 0; k < pm->getNumContacts() && !touching; ++k) touching = pm->getContactPoint(k).getDistance() < 0;
        if (touching) record(a, b);
    }
    // Sorted now, while only contact pairs are in the list: the swept pairs added below must stay
    // in order of sphere and then of time along the path.
    std::sort(enters.begin(), enters.end(), [](const Enter& x, const Enter& y) { return x.key < y.key; });
    sweptLayers = 0;
    // One bit for each layer that holds a swept sphere, so layer 3 sets the value 8. A sphere
    // whose mask meets none of these bits skips the loop over the other spheres.
    for (PhysicsBody* s : swept) sweptLayers |= 1u << (s->layer & 31);
    for (size_t i = 0; i < swept.size(); ++i) {
        PhysicsBody* s = swept[i];
        float r = s->dims.x;
        // The box around the whole path: a move in x from 2 to 5 with radius 0.5 spans 1.5 to 5.5.
        Vec3 lo{std::min(s->prevPos.x, s->pos.x) - r, std::min(s->prevPos.y, s->pos.y) - r, std::min(s->prevPos.z, s->pos.z) - r};
        Vec3 hi{std::max(s->prevPos.x, s->pos.x) + r, std::max(s->prevPos.y, s->pos.y) + r, std::max(s->prevPos.z, s->pos.z) + r};
        const LayerMask meets = physics.layerMasks_[s->layer & 31];
        query(lo, hi, meets);
        if (meets & sweptLayers)
            for (size_t k = i + 1; k < swept.size(); ++k) {  // each pair of spheres once
                const PhysicsBody* o = swept[k];
                float ro = o->dims.x;
                bool apart = false;
                for (int a = 0; a < 3 && !apart; ++a)
                    apart = std::max(o->pos[a], o->prevPos[a]) + ro < lo[a] || std::min(o->pos[a], o->prevPos[a]) - ro > hi[a];
                if (!apart) found.push_back(swept[k]);
            }
        hits.clear();
        for (PhysicsBody* o : found) {
            if (!(s->trigger || o->trigger)) continue;
            if (&o->collider->gameObject() == &s->collider->gameObject() || !physics.layersCollide(s->layer, o->layer)) continue;
            float t = o->swept ? shapes::sweepSpheres(s->prevPos, s->pos, r, o->prevPos, o->pos, o->dims.x)
                               : shapes::sweepSphere(s->prevPos, s->pos, r, placed(*o));
            if (t >= 0) hits.push_back({t, o});
        }
        std::sort(hits.begin(), hits.end(), [](const Candidate& x, const Candidate& y) {
            // Equal times fall back on the serial, so the order does not depend on how the
            // candidates were found.
            return x.t != y.t ? x.t < y.t : x.body->serial < y.body->serial;
        });
        for (const Candidate& h : hits) record(s, h.body);
        // Done after this sphere's tests, which need the old position. The loop above looks only
        // at later spheres, whose prevPos still marks the start of their path.
        s->prevPos = s->pos;
    }
    std::sort(next.begin(), next.end());
    next.erase(std::unique(next.begin(), next.end()), next.end());
    // After the swap, current holds this step's pairs and next holds those of the step before,
    // still sorted. sendTriggerEnters reads next in that sense, so it must run before next is
    // cleared again.
    current.swap(next);
}

// 4. The new ones, in order; a callback may switch off a collider that a later pair needs.
void Physics::Impl::sendTriggerEnters() {
    for (const Enter& e : enters) {
        // A pair found in the last step's list was already overlapping then, so it is not an
        // enter.
        if (std::binary_search(next.begin(), next.end(), e.key)) continue;
        if (!live(e.a, e.idA) || !live(e.b, e.idB)) continue;
        deliver(e.a->gameObject(), *e.b);
        if (!live(e.a, e.idA) || !live(e.b, e.idB)) continue;
        deliver(e.b->gameObject(), *e.a);
    }
}

}  // namespace engine
