#pragma once
// The super nova boss: once the player comes within fovDistance it hops from one side of its
// arena to the other (to x <= -9 from the right half, to at most 9 from the left half, z kept
// within kMinZ..kMaxZ), turns to the player, fires once (its gun from WeaponNovaSuper), rests
// kRestSeconds and hops again. The sides are world coordinates: its arena is laid out around x 0.
// It aims from its own position.
#include "engine/tween/tween.h"
#include "game/enemies/enemy_controller.h"
#include "game/flow/singleton.h"

class BossNovaSuper : public EnemyController {
public:
    using Super = EnemyController;
    static constexpr int kMinHop = 7, kMaxHop = 16;  // sideways, whole metres
    static constexpr float kSideLimit = 9;
    static constexpr int kMinStepZ = -5, kMaxStepZ = 3;
    static constexpr float kMinZ = -23, kMaxZ = 2;
    static constexpr float kTurnSeconds = 0.3f, kHopDelay = 0.15f, kAimSeconds = 0.12f, kRestSeconds = 1;

    float randomDistance = 20;
    engine::CoroutineHandle cor_Movement;

    void start() override;
    void CheckDistanceAttack() override {}
    void CharacterAttack() override;
    void OnTargetDeath() override;
    void CharacterDestroy() override;
    engine::Co CheckDistance();
    engine::Co StartAttack();
    void ResetAttack();
    // Where a hop from `from` lands, for the drawn sideways step `r` and depth step `dz`.
    static engine::Vec3 HopTarget(engine::Vec3 from, int r, int dz);

    static void animMethods(engine::AnimMethods& m) { m.add<&BossNovaSuper::ResetAttack>("ResetAttack"); }
};

// Marks the scene's super nova boss.
class NovaSuper : public Singleton<BossNovaSuper> {};
