#pragma once
// The tanker: the chaser with a narrow crowd spread, a path refreshed ten times a second, a blow
// that reaches a little farther (squared distance below 3, about 1.73) and hurts before its
// sound, and a slower removal after death.
#include "game/enemies/enemy_chaser.h"

class EnemyTankerController : public EnemyChaser {
public:
    static constexpr ChaserTuning kTuning{.minExtraSpeed = 0.25f,
                                          .maxExtraSpeed = 2,
                                          .pathRefresh = 0.1f,
                                          .blowRangeSquared = 3,
                                          .blowOrder = ChaserTuning::BlowOrder::DamageFirst,
                                          .destroyDelay = 2};

    EnemyTankerController() : EnemyChaser(kTuning) {}
};
