#pragma once
// A lobbed projectile moved by physics alone (pushed once by its thrower, brought down by
// gravity). It bursts into `poisonExplo` on the ground below where it lands, or on the player,
// whom it hurts; whatever its `tagCheck` says, only the player is hurt.
#include <string>

#include "engine/core/template.h"
#include "game/character/move_controller.h"

class BulletAddForce : public MoveController {
public:
    using Super = MoveController;
    float damage = 0;
    std::string tagCheck;
    engine::Vec3 dir;
    engine::ResourceRef<engine::Template> poisonExplo;

    static void reflect(engine::Fields<BulletAddForce>& f) {
        f("damage", &BulletAddForce::damage)("tagCheck", &BulletAddForce::tagCheck)("dir", &BulletAddForce::dir)(
            "poisonExplo", &BulletAddForce::poisonExplo);
    }

    void onTriggerEnter(engine::Collider& other) override;
    // A projectile taken from the pool again starts at rest.
    void onDisable() override;

private:
    // The effect at height 0 under the projectile, and back to the pool.
    void Burst();
};
