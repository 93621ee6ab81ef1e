#pragma once
// The knife soldier: the chaser with a wide crowd spread, a path refreshed four times a second, a
// blow below a squared distance of 2 (about 1.41) whose sound comes before the damage, and a
// quick removal after death.
#include "game/enemies/enemy_chaser.h"

class EnemyKnifeController : public EnemyChaser {
public:
    static constexpr ChaserTuning kTuning{.minExtraSpeed = 0,
                                          .maxExtraSpeed = 7.5f,
                                          .pathRefresh = 0.25f,
                                          .blowRangeSquared = 2,
                                          .blowOrder = ChaserTuning::BlowOrder::SoundFirst,
                                          .destroyDelay = 1.5f};

    EnemyKnifeController() : EnemyChaser(kTuning) {}
};
