#pragma once
// The bouncing bomb: flies ahead, jumps up off the ground `bounceTime` times and bursts on the
// next ground contact, on a wall, on the player (whom it hurts) or when it leaves the screen.
// Every burst plays the blast sound and leaves `bombExplotion` on the ground below it.
#include <string>

#include "engine/core/template.h"
#include "engine/physics/rigidbody.h"
#include "game/player/move_controller.h"

class BulletBomb : public MoveController {
public:
    using Super = MoveController;
    // The upward push of a bounce, by the bounces left before it.
    static constexpr float kBounceForce = 1000, kThirdBounceForce = 1400, kLaterBounceForce = 800;
    static constexpr float kExplosionHeight = 0.2f;
    static constexpr int kBlastSound = 13;

    int damage = 1;
    std::string tagCheck;
    engine::Vec3 dir;
    engine::ResourceRef<engine::Template> bombExplotion;
    engine::Ref<engine::Rigidbody> body;
    int bounceTime = 2;

    static void reflect(engine::Fields<BulletBomb>& f) {
        f("damage", &BulletBomb::damage)("tagCheck", &BulletBomb::tagCheck)("dir", &BulletBomb::dir)(
            "bombExplotion", &BulletBomb::bombExplotion)("bounceTime", &BulletBomb::bounceTime);
    }

    void awake() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    void Burst();
    bool burst_ = false;
};

// The bomb that bursts on its first contact with the ground, a wall or the player.
class BulletBomb2 : public MoveController {
public:
    using Super = MoveController;

    int damage = 1;
    std::string tagCheck;
    engine::Vec3 dir;
    float timeFly = 0;
    engine::ResourceRef<engine::Template> bombExplotion;
    engine::Ref<engine::Rigidbody> body;
    int bounceTime = 2;

    static void reflect(engine::Fields<BulletBomb2>& f) {
        f("damage", &BulletBomb2::damage)("tagCheck", &BulletBomb2::tagCheck)("dir", &BulletBomb2::dir)(
            "timeFly", &BulletBomb2::timeFly)("bombExplotion", &BulletBomb2::bombExplotion)(
            "bounceTime", &BulletBomb2::bounceTime);
    }

    void awake() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    void Burst();
    bool burst_ = false;
};

// The one end of both bombs: the blast sound and the explosion at a fixed height, then gone.
void BurstBomb(engine::Component& bomb, const engine::ResourceRef<engine::Template>& explosion);
