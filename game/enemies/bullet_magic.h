#pragma once
// The magic bosses' projectiles: a bolt that flies straight until it meets the ground, a wall or
// the player; and a meteor that falls onto a warning circle after a short warning, shaking the
// camera where it lands, gone 5 s after it appeared whether it hit or not.
#include "engine/scene/camera.h"
#include "engine/tween/tween.h"
#include "game/character/move_controller.h"

class BulletMagic1 : public MoveController {
public:
    using Super = MoveController;
    int damage = 1;
    engine::Vec3 dir;

    static void reflect(engine::Fields<BulletMagic1>& f) {
        f("damage", &BulletMagic1::damage)("dir", &BulletMagic1::dir);
    }

    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
};

// `speed` is the fall's length in seconds.
class BulletMagic2 : public MoveController {
public:
    using Super = MoveController;
    static constexpr float kWarningSeconds = 2, kLifetime = 5;
    static constexpr float kShakeSeconds = 0.25f, kShakeStrength = 0.5f, kShakeRandomness = 90;
    static constexpr int kShakeVibrato = 10;

    int damage = 1;
    std::string tagCheck;
    engine::Vec3 dir;
    engine::Ref<engine::Transform> thienThach;  // the falling rock
    engine::Ref<engine::GameObject> warningCircle;
    engine::Ref<engine::Camera> mainCamera;

    static void reflect(engine::Fields<BulletMagic2>& f) {
        f("damage", &BulletMagic2::damage)("tagCheck", &BulletMagic2::tagCheck)("dir", &BulletMagic2::dir)(
            "thienThach", &BulletMagic2::thienThach)("warningCircle", &BulletMagic2::warningCircle);
    }

    void onEnable() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    void Landed();
};

// A poison patch: hurts the player once per entry, gone after timeAlive seconds.
class ToxicBomDamageOverTime : public engine::Component {
public:
    using Super = engine::Component;
    float timeAlive = 2;
    float damage = 1;

    static void reflect(engine::Fields<ToxicBomDamageOverTime>& f) {
        f("timeAlive", &ToxicBomDamageOverTime::timeAlive)("damage", &ToxicBomDamageOverTime::damage);
    }

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    engine::Co DestroyAfterLife();
};
