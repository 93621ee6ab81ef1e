#pragma once
// The enemies' bombs. Both fly ahead and burst when they leave the screen or meet a wall or the
// player (whom they hurt); every burst plays the blast sound and leaves `bombExplotion` on the
// ground below. `BulletBomb` first jumps up off the ground `bounceTime` times and bursts on the
// next ground contact; `BulletBomb2` bursts on its first.
#include <string>

#include "engine/core/template.h"
#include "engine/physics/rigidbody.h"
#include "game/character/move_controller.h"

class EnemyBomb : public MoveController {
public:
    using Super = MoveController;
    static constexpr float kExplosionHeight = 0.2f;
    static constexpr int kBlastSound = 13;

    int damage = 1;
    std::string tagCheck;
    engine::Vec3 dir;
    engine::ResourceRef<engine::Template> bombExplotion;
    engine::Ref<engine::Rigidbody> body;

    static void reflect(engine::Fields<EnemyBomb>& f) {
        f("damage", &EnemyBomb::damage)("tagCheck", &EnemyBomb::tagCheck)("dir", &EnemyBomb::dir)(
            "bombExplotion", &EnemyBomb::bombExplotion);
    }

    void awake() override;
    void update() override;
    // The bomb's end, once: the blast and the explosion. Only its own ends and its thrower's
    // death call it, not every removal, so a bomb in flight when the scene is replaced leaves
    // nothing behind.
    void Burst();

protected:
    bool burst() const { return burst_; }

private:
    bool burst_ = false;
};

class BulletBomb : public EnemyBomb {
public:
    using Super = EnemyBomb;
    // The upward push of a bounce, by the bounces left before it.
    static constexpr float kBounceForce = 1000, kThirdBounceForce = 1400, kLaterBounceForce = 800;

    int bounceTime = 2;

    static void reflect(engine::Fields<BulletBomb>& f) { f("bounceTime", &BulletBomb::bounceTime); }

    void onTriggerEnter(engine::Collider& other) override;
};

class BulletBomb2 : public EnemyBomb {
public:
    using Super = EnemyBomb;
    float timeFly = 0;
    int bounceTime = 2;

    static void reflect(engine::Fields<BulletBomb2>& f) {
        f("timeFly", &BulletBomb2::timeFly)("bounceTime", &BulletBomb2::bounceTime);
    }

    void onTriggerEnter(engine::Collider& other) override;
};
