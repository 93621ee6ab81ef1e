#include "game/flow/hit_feedback.h"

#include <cstdint>

#include "engine/core/world.h"

namespace {
// The scene the lookup was made in: a scene without feedback is searched once, not per hit.
struct Lookup {
    engine::Ref<HitFeedback> found;
    const void* scene = nullptr;
    uint64_t sceneLoads = ~uint64_t{0};
};
Lookup lookup;
}  // namespace

HitFeedback* SceneHitFeedback() {
    if (HitFeedback* live = lookup.found.get()) return live;
    if (!engine::World::exists()) return nullptr;
    engine::World& world = engine::World::current();
    if (lookup.scene == &world && lookup.sceneLoads == world.sceneLoadCount()) return nullptr;
    lookup.scene = &world;
    lookup.sceneLoads = world.sceneLoadCount();
    lookup.found = world.findFirst<HitFeedback>();
    return lookup.found.get();
}

void ReportEnemyHit(engine::GameObject& enemy, float damage, bool killed) {
    if (HitFeedback* f = SceneHitFeedback()) f->EnemyHit(enemy, damage, killed);
}

void ReportHeroHurt() {
    if (HitFeedback* f = SceneHitFeedback()) f->HeroHurt();
}
