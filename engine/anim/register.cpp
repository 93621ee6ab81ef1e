/*
 * Puts Animator and Animation in the class registry under the names given here.
 */
#include "engine/anim/register.h"

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"

namespace engine {

void registerAnimTypes() {
    ClassRegistry::add<Animator>("Animator");
    ClassRegistry::add<Animation>("Animation");
}

}  // namespace engine
