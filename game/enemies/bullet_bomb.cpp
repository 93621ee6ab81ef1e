#include "game/enemies/bullet_bomb.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/enemies/enemy_projectile.h"
#include "game/player/damageable.h"

namespace {
float BounceForce(int bouncesLeft) {
    if (bouncesLeft <= 2) return BulletBomb::kBounceForce;
    return bouncesLeft == 3 ? BulletBomb::kThirdBounceForce : BulletBomb::kLaterBounceForce;
}
}  // namespace

// The explosion belongs to the bomb's own ends (hits, leaving the screen), not to every removal:
// a bomb in flight when the scene is replaced leaves nothing behind.
void BurstBomb(engine::Component& bomb, const engine::ResourceRef<engine::Template>& explosion) {
    PlayEnemySound(BulletBomb::kBlastSound);
    engine::Vec3 at = bomb.transform().position();
    at.y = BulletBomb::kExplosionHeight;
    CreateEffectAt(bomb.world(), explosion, at);
    bomb.world().destroy(&bomb.gameObject());
}

void BulletBomb::awake() { body = getComponent<engine::Rigidbody>(); }

void BulletBomb::update() {
    Move(engine::Vec3::forward());
    if (OffScreen(world(), transform().position())) Burst();
}

void BulletBomb::onTriggerEnter(engine::Collider& other) {
    if (burst_) return;
    if (other.compareTag("Ground")) {
        if (bounceTime < 1) {
            Burst();
        } else {
            if (engine::Rigidbody* rb = body.get()) rb->addForce(engine::Vec3::up() * BounceForce(bounceTime));
            --bounceTime;
        }
    }
    if (other.compareTag("Block")) Burst();
    if (other.compareTag("Player") && HitPlayer(other, static_cast<float>(damage))) Burst();
}

void BulletBomb::Burst() {
    if (burst_) return;
    burst_ = true;
    BurstBomb(*this, bombExplotion);
}

void BulletBomb2::awake() { body = getComponent<engine::Rigidbody>(); }

void BulletBomb2::update() {
    Move(engine::Vec3::forward());
    if (OffScreen(world(), transform().position())) Burst();
}

void BulletBomb2::onTriggerEnter(engine::Collider& other) {
    if (burst_) return;
    if (other.compareTag("Ground") || other.compareTag("Block")) {
        Burst();
        return;
    }
    if (other.compareTag("Player")) {
        HitPlayer(other, static_cast<float>(damage));
        Burst();
    }
}

void BulletBomb2::Burst() {
    if (burst_) return;
    burst_ = true;
    BurstBomb(*this, bombExplotion);
}
