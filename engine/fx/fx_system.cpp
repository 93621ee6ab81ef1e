/*
 * Keeps the enabled effects in a list and steps them each frame. Every effect stores its own slot,
 * so leaving only blanks that slot and disturbs no running loop. The list is compacted after the
 * step.
 */
#include "engine/fx/fx_system.h"

#include "engine/core/world.h"
#include "engine/fx/particle_system.h"

namespace engine {

void FxSystem::add(ParticleSystem* p) {
    if (p->systemIndex_ >= 0) return;
    p->systemIndex_ = static_cast<int>(systems_.size());
    systems_.push_back(p);
}

void FxSystem::remove(ParticleSystem* p) {
    if (p->systemIndex_ < 0) return;
    systems_[p->systemIndex_] = nullptr;
    p->systemIndex_ = -1;
    dirty_ = true;
}

void FxSystem::onAnimation() {
    const float dt = world().time().deltaTime;
    // The count first: an effect that ends may deactivate its object, or others.
    const size_t n = systems_.size();
    for (size_t i = 0; i < n; ++i)
        if (ParticleSystem* p = systems_[i]) p->simulate(dt);
    if (!dirty_) return;
    size_t kept = 0;
    for (ParticleSystem* p : systems_)
        if (p) {
            // An index must follow its pointer: in {A, null, B}, B goes from 2 to 1.
            p->systemIndex_ = static_cast<int>(kept);
            systems_[kept++] = p;
        }
    systems_.resize(kept);
    dirty_ = false;
}

}  // namespace engine
