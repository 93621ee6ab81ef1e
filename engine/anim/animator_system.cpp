/*
 * Advances the registered animators and then the clip players, once per animation phase, with the
 * world's delta time. Each object holds its own slot number, -1 while it is not registered, so
 * adding twice does nothing and removing needs no search. A removal only empties the slot, which
 * keeps the others in place during a running pass; the lists are closed up once both loops are
 * done.
 */
#include "engine/anim/animator_system.h"

#include <algorithm>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/core/world.h"

namespace engine {

void AnimatorSystem::add(Animator* a) {
    if (a->systemIndex_ >= 0) return;
    a->systemIndex_ = static_cast<int>(animators_.size());
    animators_.push_back(a);
}

void AnimatorSystem::remove(Animator* a) {
    if (a->systemIndex_ < 0) return;
    animators_[a->systemIndex_] = nullptr;
    a->systemIndex_ = -1;
    dirty_ = true;
}

void AnimatorSystem::add(Animation* a) {
    if (a->systemIndex_ >= 0) return;
    a->systemIndex_ = static_cast<int>(clips_.size());
    clips_.push_back(a);
}

void AnimatorSystem::remove(Animation* a) {
    if (a->systemIndex_ < 0) return;
    clips_[a->systemIndex_] = nullptr;
    a->systemIndex_ = -1;
    dirty_ = true;
}

size_t AnimatorSystem::animatorCount() const {
    return static_cast<size_t>(std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

// Closes the gaps in place and renumbers what stays, because a later remove goes by that number:
// [A, null, C] becomes [A, C] and C's slot goes from 2 to 1.
template <class T>
void AnimatorSystem::compact(std::vector<T*>& list) {
    size_t kept = 0;
    for (T* item : list)
        if (item) {
            item->systemIndex_ = static_cast<int>(kept);
            list[kept++] = item;
        }
    list.resize(kept);
}

void AnimatorSystem::onAnimation() {
    const float dt = world().time().deltaTime;
    // By index, with the count taken first: events may enable or disable animators.
    const size_t animators = animators_.size();
    for (size_t i = 0; i < animators; ++i)
        if (Animator* a = animators_[i]) a->advance(dt);
    // Counted after the animators ran, so a clip player added by one of their events still gets
    // this frame's step.
    const size_t clips = clips_.size();
    for (size_t i = 0; i < clips; ++i)
        if (Animation* a = clips_[i]) a->advance(dt);
    if (dirty_) {
        compact(animators_);
        compact(clips_);
        dirty_ = false;
    }
}

}  // namespace engine
