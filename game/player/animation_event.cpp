/*
 * Runs the entry of a list that an animation names by number.
 */
#include "game/player/animation_event.h"

void AnimationEvent::Invoke(int idx) {
    if (idx < 0 || static_cast<size_t>(idx) >= action.size()) return;
    action[static_cast<size_t>(idx)].invoke();
}
