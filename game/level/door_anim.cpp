/*
 * Plays the door sound and fades to the "Close" state on the player's first contact; isTrigger,
 * which content can preset, blocks repeats.
 */
#include "game/level/door_anim.h"

#include "engine/physics/collider.h"
#include "game/flow/audio_manager.h"

using namespace engine;

void DoorAnim::onEnable() {
    if (!animator) animator = getComponentInChildren<Animator>();
}

void DoorAnim::onTriggerEnter(Collider& other) {
    if (isTrigger || !other.compareTag("Player")) return;
    isTrigger = true;
    PlaySound(Sound::Door);
    if (Animator* a = animator.get()) a->crossFade("Close", closeFadeSeconds);
}
