#pragma once
// The mage: stands facing the player once it has noticed them and, whenever its wait runs out,
// draws one of three spells: a bolt ("Skill1", half the time, then a wait of timeDelayAttack
// - 1), a shower of kMeteors meteors ("Skill2", three times in ten, + 1) or a ring of kRingBolts
// bolts ("Skill3", one time in five, + 2). The bolts leave through the animations' events.
//
// The meteors fall anywhere in a fixed rectangle of the world, x in kMeteorMinX..kMeteorMaxX
// and z in kMeteorMinZ..kMeteorMaxZ (whole metres): the mage's arena is laid out over it.
#include "game/enemies/ranged_boss.h"

class BossMagic : public RangedBoss {
public:
    using Super = RangedBoss;
    static constexpr int kMeteors = 5;
    static constexpr int kMeteorMinX = -10, kMeteorMaxX = 9, kMeteorMinZ = -30, kMeteorMaxZ = -11;
    static constexpr float kMeteorHeight = 0.1f;
    static constexpr int kRingBolts = 10;
    static constexpr float kRingHeight = 1;
    // The spell draw, 1 to 100: up to kBoltChance a bolt, up to kMeteorChance meteors, else the ring.
    static constexpr int kBoltChance = 50, kMeteorChance = 80;

    engine::ResourceRef<engine::Template> bombObj;    // carries BulletMagic1
    engine::ResourceRef<engine::Template> meteorObj;  // carries BulletMagic2
    float delayTime = 0;

    static void reflect(engine::Fields<BossMagic>& f) {
        f("bombObj", &BossMagic::bombObj)("meteorObj", &BossMagic::meteorObj);
    }

    void AttackBehavior() override;
    // One bolt at the player, with a short shake.
    void CreateBomb();
    // The meteor shower.
    void CreateBomb2();
    // The ring of bolts, with a longer shake.
    void CreateBomb3();

    static void animMethods(engine::AnimMethods& m) {
        m.add<&BossMagic::CreateBomb>("CreateBomb").add<&BossMagic::CreateBomb3>("CreateBomb3");
    }

protected:
    bool Walks() const override { return false; }

private:
    void Shake(float seconds, float strength);
};
