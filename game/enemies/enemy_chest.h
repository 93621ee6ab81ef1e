#pragma once
// A breakable chest among the map's enemies: each bullet that enters it plays its jolt and takes
// hitDamage; once its health is gone it opens, once, drops kMoneyDrops money pickups, shakes the
// camera and is gone kRemoveDelay later. It has no difficulty scaling and no death event of its
// own, and hazards do not break it.
#include "engine/anim/animator.h"
#include "game/enemies/enemy_controller.h"

class EnemyChest : public EnemyController {
public:
    using Super = EnemyController;
    static constexpr int kMoneyDrops = 3;
    static constexpr int kOpenSound = 5;
    static constexpr float kRemoveDelay = 0.25f;
    static constexpr float kShakeSeconds = 0.1f, kShakeStrength = 0.5f, kShakeRandomness = 90;
    static constexpr int kShakeVibrato = 10;

    engine::Ref<engine::Transform> pivotFadeOn;
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::Animator> animation;
    int hitDamage = 1;
    float maxHealt = 5;
    float currentHealth = 0;
    bool isOpenVali = false;

    static void reflect(engine::Fields<EnemyChest>& f) {
        f("pivotFadeOn", &EnemyChest::pivotFadeOn)("content", &EnemyChest::content)("animation", &EnemyChest::animation)(
            "hitDamage", &EnemyChest::hitDamage)("maxHealt", &EnemyChest::maxHealt);
    }

    void awake() override;
    void TakeDamage(float damage) override;
    void onTriggerEnter(engine::Collider& other) override;
    void OpenChest();
    // Nothing to do: the chest opens in OpenChest, not through a death event.
    void CharacterDestroy() override {}
};
