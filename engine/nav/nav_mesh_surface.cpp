/*
 * Turns the colliders below a surface into the input for a mesh build. Enabling only hands the
 * surface to Navigation, which calls collect() later, when it needs the mesh; each call reads the
 * colliders as they then stand.
 */
#include "engine/nav/nav_mesh_surface.h"

#include "engine/core/world.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/navigation.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/rigidbody.h"

namespace engine {

void NavMeshSurface::onEnable() { world().system<Navigation>().setSurface(this); }

void NavMeshSurface::onDisable() {
    // clearSurface does nothing if another surface has taken over in the meantime.
    if (Navigation* n = world().findSystem<Navigation>()) n->clearSurface(this);
}

namespace {

// Active below the surface by its own flags: true also while the map is still waking up.
bool activeUnder(const GameObject& o, const GameObject& top) {
    for (const Transform* t = &o.transform(); t; t = t->parent()) {
        // The surface's own flag counts too, as this test comes before the match with top; objects
        // above the surface are not asked.
        if (!t->gameObject().activeSelf()) return false;
        if (&t->gameObject() == &top) return true;
    }
    return true;
}

}  // namespace

NavGeometry NavMeshSurface::collect() const {
    NavGeometry g;
    std::vector<Collider*> colliders;
    gameObject().getComponentsInChildren<Collider>(colliders, true);
    Vec3 corners[8];
    for (Collider* c : colliders) {
        if (!c->enabled() || !activeUnder(c->gameObject(), gameObject()) || c->isTrigger() ||
            dynamic_cast<CharacterController*>(c))
            continue;
        // Whatever moves by itself is no part of the map's layout.
        if (c->getComponentInParent<NavMeshAgent>() || c->getComponentInParent<Rigidbody>()) continue;
        const NavMeshModifier* m = c->getComponentInParent<NavMeshModifier>();
        // A modifier outranks the tag: a collider tagged as ground under a Solid modifier becomes
        // an obstacle. Without a modifier, whatever lacks groundTag is solid.
        NavMeshModifierMode mode = m ? m->mode
                                     : c->compareTag(groundTag) ? NavMeshModifierMode::Walkable
                                                                : NavMeshModifierMode::Solid;
        if (mode == NavMeshModifierMode::Ignore) continue;
        c->corners(corners);
        g.addBox(corners, mode == NavMeshModifierMode::Walkable);
    }
    return g;
}

}  // namespace engine
