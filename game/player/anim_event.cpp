/*
 * Passes animation events on to two particle systems and the boss's current gun, doing nothing
 * where a reference is empty.
 */
#include "game/player/anim_event.h"

#include "game/character/gun.h"

void AnimEvent::PlayLeft() {
    if (engine::ParticleSystem* p = left.get()) p->play();
}
void AnimEvent::PlayRight() {
    if (engine::ParticleSystem* p = right.get()) p->play();
}
void AnimEvent::Shot() {
    BaseCharacter* boss = bossFlame.get();
    if (Gun* g = boss ? boss->currentGun.get() : nullptr) g->ShotAddForce();
}
