#include "game/flow/hit_feedback.h"

#include "engine/core/world.h"

namespace {
engine::Ref<HitFeedback> found;
}  // namespace

// Cached while it lives; a scene without one (a test fixture) is searched again at each report.
HitFeedback* SceneHitFeedback() {
    if (HitFeedback* live = found.get()) return live;
    if (!engine::World::exists()) return nullptr;
    found = engine::World::current().findFirst<HitFeedback>();
    return found.get();
}

void ReportEnemyHit(engine::GameObject& enemy, float damage, bool killed) {
    if (HitFeedback* f = SceneHitFeedback()) f->EnemyHit(enemy, damage, killed);
}

void ReportHeroHurt() {
    if (HitFeedback* f = SceneHitFeedback()) f->HeroHurt();
}
