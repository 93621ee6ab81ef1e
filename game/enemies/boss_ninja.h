#pragma once
// The ninja: once the player comes within fovDistance it moves between the five points of its
// path, each leg to a neighbouring point in a drawn direction: two runs (speedMovement is a run
// leg's length in seconds) and a dash (timeDash seconds, eased), then it stands facing the player
// for kThrowSeconds and throws its darts through the animation's "atk" event, and starts over.
// It moves by tweens, not by its agent.
#include "engine/core/template.h"
#include "engine/fx/particle_system.h"
#include "engine/tween/tween.h"
#include "game/enemies/enemy_controller.h"
#include "game/character/darts.h"

class BossNinja : public EnemyController {
public:
    using Super = EnemyController;
    static constexpr int kPathPoints = 5;
    static constexpr int kLegsPerCycle = 3;  // the last one a dash
    static constexpr float kTurnSeconds = 0.12f, kLegDelay = 0.12f;
    static constexpr float kThrowWindUp = 0.16f, kThrowRest = 2.1f;
    static constexpr float kThrowSeconds = kThrowWindUp + kThrowRest;
    static constexpr int kMinDartSpeed = 15, kMaxDartSpeed = 19;

    engine::ResourceRef<engine::Template> dartPrefab;  // a Darts
    std::vector<engine::Ref<engine::Transform>> pathMove;
    bool isAttack = false;
    int pointIndex = 0;
    int dashIndex = 0;
    float timeDash = 0.5f;
    engine::Vec3 directAngle;
    engine::Ref<engine::ParticleSystem> dashFx;

    static void reflect(engine::Fields<BossNinja>& f) {
        f("dartPrefab", &BossNinja::dartPrefab)("pathMove", &BossNinja::pathMove)("timeDash", &BossNinja::timeDash);
    }

    void awake() override;
    void start() override;
    void update() override;
    void CharacterDestroy() override;
    void MoveToPoint();
    int PathIndex();
    // The position of the object the ninja stands in (its own when it has no parent).
    engine::Vec3 getPos() const;
    engine::Co ThrowDart();
    // A dart from each muzzle, each hurting by the boss's damage (the animation's "Attack" event;
    // the controller's own Attack stays callable).
    using EnemyController::Attack;
    void Attack();

    static void animMethods(engine::AnimMethods& m) {
        m.add<static_cast<void (BossNinja::*)()>(&BossNinja::Attack)>("Attack");
    }

private:
    engine::Vec3 PointAt(int index) const;
};
