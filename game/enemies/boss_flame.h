#pragma once
// The flame boss: faces the player always; from about 23.5 away (squared kChaseFromSquared) it
// walks at them, nearer it stands and, every timeDelayAttack seconds, breathes fire ("Shot2",
// within 20) or lobs poison ("Skill", from its gun through the animation's events). Its gun
// comes from WeaponPoison.
#include "game/enemies/ranged_boss.h"
#include "game/flow/singleton.h"

class BossFlame : public RangedBoss {
public:
    using Super = RangedBoss;
    static constexpr float kChaseFromSquared = 550;
    static constexpr float kBreathRangeSquared = 400;

    bool isMovement = true;
    engine::ResourceRef<engine::Template> flameBullet;  // carries BulletMagic1
    float delayTime = 0;

    static void reflect(engine::Fields<BossFlame>& f) { f("flameBullet", &BossFlame::flameBullet); }

    void AttackBehavior() override;
    void OnTargetDeath() override;
    // The poison lob of its gun.
    void ShotAddForce();
    // One flame bolt at the player.
    void ShotNormal();

    static void animMethods(engine::AnimMethods& m) {
        m.add<&BossFlame::ShotAddForce>("ShotAddForce").add<&BossFlame::ShotNormal>("ShotNormal");
    }

protected:
    void OnNoticed() override { delayTime = timeDelayAttack; }
};

// Marks the scene's flame boss.
class Flame : public Singleton<BossFlame> {};
