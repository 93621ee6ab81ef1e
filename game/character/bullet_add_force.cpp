/*
 * Ends a lobbed projectile's flight: touching the ground or the player leads to Burst(), which
 * leaves the effect and switches the object off, and being switched off in turn stops its body.
 */
#include "game/character/bullet_add_force.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/character/damageable.h"
#include "game/flow/audio_manager.h"

void BulletAddForce::onTriggerEnter(engine::Collider& other) {
    if (other.compareTag("Ground")) Burst();
    if (!other.compareTag("Player")) return;
    if (auto* player = other.gameObject().getComponent<IDamageable>()) {
        player->TakeHit(damage, &other);
        PlaySound(Sound::Hit);
        gameObject().setActive(false);
    }
    Burst();
}

void BulletAddForce::Burst() {
    if (const engine::Template* fx = poisonExplo.get()) {
        // Only x and z come from the projectile, so a hit at chest height still puts the effect at
        // height 0.
        const engine::Vec3 p = transform().position();
        world().instantiate(*fx, {p.x, 0, p.z}, engine::Quat::identity());
    }
    gameObject().setActive(false);
}

void BulletAddForce::onDisable() {
    // A force added at the next throw builds on the velocity the body already has, so leftover
    // speed would bend that throw.
    if (auto* body = getComponent<engine::Rigidbody>()) body->setVelocity(engine::Vec3::zero());
}
