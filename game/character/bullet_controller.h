#pragma once
// The straight bullet of every gun: flies along its own forward at `speed` until it meets a
// collider tagged `tagCheck` (which it hurts), a "Block" or an "Obstacle", then goes back to its
// pool. It has no range of its own.
#include <string>

#include "game/character/move_controller.h"

class BulletController : public BehavierController {
public:
    using Super = BehavierController;
    float damage = 0;
    std::string tagCheck;
    engine::Vec3 dir;

    static void reflect(engine::Fields<BulletController>& f) {
        f("damage", &BulletController::damage, {.min = 0, .unit = "hp"})(
            "tagCheck", &BulletController::tagCheck, {.about = "the tag it hurts"})("dir", &BulletController::dir);
    }

    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
};
