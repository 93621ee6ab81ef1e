#pragma once
// The chase shared by the knife soldier and the tanker. Every tuning.pathRefresh seconds, while
// the player is within fovDistance, the chaser walks to one unit short of them and strikes when
// it is close enough and its last blow is timeBetweenAttacks behind it. Out of range the agent
// keeps going to its last destination. Once the player has died the chaser idles (when the game
// is over) and its routine ends; at its own death the agent stops.
//
// The blow never changes `state`: a chaser is Idle at start, Run from the first routine step
// that finds the player in range, and Die at death.
#include "game/enemies/enemy_controller.h"

// The numbers that tell one chaser from another.
struct ChaserTuning {
    // The agent speed at creation is speedMovement plus a uniform draw from this range, so a
    // crowd spreads out.
    float minExtraSpeed, maxExtraSpeed;
    float pathRefresh;       // seconds between two steps of the chase
    float blowRangeSquared;  // a blow lands below this squared distance
    // The blow's steps: the "Attack" cross-fade always comes second; which of the strike sound
    // and the player's damage comes first is the kind's own.
    enum class BlowOrder { SoundFirst, DamageFirst } blowOrder;
    float destroyDelay;  // seconds from death to the object's removal
};

class EnemyChaser : public EnemyController {
public:
    using Super = EnemyController;
    static constexpr float kAttackFade = 0.1f;

    float speed = 0;  // the agent speed chosen at creation, kept for reference

    explicit EnemyChaser(const ChaserTuning& tuning) : tuning_(tuning) {}
    const ChaserTuning& tuning() const { return tuning_; }

    void awake() override;
    void start() override;
    void CharacterMove() override;
    void CheckDistanceAttack() override;
    void CharacterDestroy() override;
    virtual engine::Co UpdatePathFinder();

private:
    ChaserTuning tuning_;
};
