/*
 * Flies the thrown bombs ahead each frame and turns trigger contacts into bounces, damage or a
 * blast. Whatever ends a bomb goes through Burst, whose latch the contact handlers test first, so
 * a finished bomb neither bounces nor hurts.
 */
#include "game/enemies/bullet_bomb.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/enemies/enemy_projectile.h"
#include "game/flow/audio_manager.h"

namespace {
// Takes the count before onTriggerEnter lowers it: a bomb starting with 4 is pushed by 800, 1400,
// 1000 and 1000, then bursts on the fifth ground contact.
float BounceForce(int bouncesLeft) {
    if (bouncesLeft <= 2) return BulletBomb::kBounceForce;
    return bouncesLeft == 3 ? BulletBomb::kThirdBounceForce : BulletBomb::kLaterBounceForce;
}
}  // namespace

void EnemyBomb::awake() { body = getComponent<engine::Rigidbody>(); }

void EnemyBomb::update() {
    Move(engine::Vec3::forward());
    if (OffScreen(world(), transform().position())) Burst();
}

void EnemyBomb::Burst() {
    if (burst_) return;
    burst_ = true;
    PlaySound(Sound::Explosion);
    engine::Vec3 at = transform().position();
    at.y = kExplosionHeight;
    CreateEffectAt(world(), bombExplotion, at);
    world().destroy(&gameObject());
}

void BulletBomb::onTriggerEnter(engine::Collider& other) {
    if (burst()) return;
    if (other.compareTag("Ground")) {
        if (bounceTime < 1) {
            Burst();
        } else {
            if (engine::Rigidbody* rb = body.get()) rb->addForce(engine::Vec3::up() * BounceForce(bounceTime));
            --bounceTime;
        }
    }
    if (other.compareTag("Block")) Burst();
    // Here a refused hit lets the bomb fly on, while BulletBomb2 bursts on the player whatever
    // HitPlayer returns.
    if (other.compareTag("Player") && HitPlayer(other, static_cast<float>(damage))) Burst();
}

void BulletBomb2::onTriggerEnter(engine::Collider& other) {
    if (burst()) return;
    if (other.compareTag("Ground") || other.compareTag("Block")) {
        Burst();
        return;
    }
    if (other.compareTag("Player")) {
        HitPlayer(other, static_cast<float>(damage));
        Burst();
    }
}
