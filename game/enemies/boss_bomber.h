#pragma once
// The bomber: within about 22.4 of the player (squared distance kThrowRangeSquared) it stands
// facing them in "Attack", whose animation events throw; farther away it walks at them. Every
// fourth or fifth throw (drawn each time) is a fan of three bombs kFanAngle apart.
#include "game/enemies/ranged_boss.h"

class BossBomber : public RangedBoss {
public:
    using Super = RangedBoss;
    static constexpr float kThrowRangeSquared = 500;
    static constexpr float kFanAngle = 20;
    // Single throws before a fan: drawn from these two, equally likely.
    static constexpr int kFewestSingles = 3, kMostSingles = 4;

    engine::ResourceRef<engine::Template> bombObj;  // carries BulletBomb
    int attackTime = 0;

    static void reflect(engine::Fields<BossBomber>& f) { f("bombObj", &BossBomber::bombObj); }

    void AttackBehavior() override;
    void OnTargetDeath() override;
    // One throw: a single bomb, or the fan when enough singles went before it.
    void CreateBomb();
    void _CreateBomb(float offset);

    static void animMethods(engine::AnimMethods& m) { m.add<&BossBomber::CreateBomb>("CreateBomb"); }

protected:
    void OnNoticed() override;
};
