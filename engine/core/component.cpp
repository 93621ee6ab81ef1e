/*
 * Gives a component access to its object and world through owner_, and passes enabling and
 * coroutines on to the world. setEnabled() and isActiveAndEnabled() allow for a missing owner; the
 * other calls go straight through it.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // With no owner, or an object still being built or inactive, only the flag changes and the
    // world is not told.
    if (!owner_ || owner_->building_ || !owner_->activeInHierarchy()) return;
    if (on) owner_->world().enableComponent(this);
    else owner_->world().disableComponent(this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

bool Component::compareTag(std::string_view tag) const { return owner_->compareTag(tag); }

CoroutineHandle Component::startCoroutine(Co routine) { return world().startRoutine(this, std::move(routine)); }
void Component::stopCoroutine(CoroutineHandle handle) { world().stopRoutine(handle); }
void Component::stopAllCoroutines() { world().stopRoutines(this); }

}  // namespace engine
