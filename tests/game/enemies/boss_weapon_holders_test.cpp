// The holders that arm the ranged bosses: each finds the scene's single boss of its kind, even
// from another object, and some arm it only when a gun model was made.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/core/log.h"
#include "game/character/gun.h"
#include "game/enemies/boss_flame.h"
#include "game/enemies/boss_nova.h"
#include "game/enemies/boss_nova_super.h"
#include "game/enemies/weapon_enemy.h"
#include "tests/game/enemies/enemy_fixture.h"
#include "tests/game/enemies/gun_models.h"

namespace {

using namespace enemytest;

class BossWeaponHolders : public EnemyWorld {
protected:
    BossWeaponHolders() { putGunModels(world); }

    // A boss already holding `old`, waiting 7 s after each shot.
    template <class B>
    B* boss(Vec3 at, Gun* old) {
        B* b = enemy<B>(at, "Boss");
        go(b);
        b->currentGun = old;
        b->timeDelayAttack = 7;
        return b;
    }
    // A holder named as content names it, on an object of its own with three hand points.
    WeaponEnemy* holder(const std::string& type, const std::string& gunMode) {
        putTemplate(world, "Test/Arms",
                    {{"name", "Arms"},
                     {"components", {{{"type", type}, {"gunMode", gunMode}, {"gun", {"Hand0", "Hand1", "Hand2"}}}}},
                     {"children", {{{"name", "Hand0"}}, {{"name", "Hand1"}}, {{"name", "Hand2"}}}}});
        return world.instantiate(*world.resources().load<Template>("Test/Arms"))->getComponent<WeaponEnemy>();
    }
};

TEST_F(BossWeaponHolders, EachHolderArmsOnlyItsOwnBossAndSomeOnlyWithAGun) {
    enum Target { Nova, NovaSuper, Flame };
    struct Case {
        const char* holder;
        const char* gunMode;
        Target target;
        bool armed;  // else the boss keeps the gun it had
        bool emptied;  // with no model made, the boss is left with no gun at all
    };
    const Case cases[] = {
        {"WeaponNova", "Poison", Nova, true, false},
        {"WeaponNova", "Sniper", Nova, false, true},
        {"WeaponNovaSuper", "Poison", NovaSuper, true, false},
        {"WeaponNovaSuper", "Sniper", NovaSuper, false, false},
        {"WeaponPoison", "Poison", Flame, true, false},
        {"WeaponPoison", "Sniper", Flame, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.holder) + " " + c.gunMode);
        Gun* old = world.createObject("OldGun")->addComponent<Gun>();
        EnemyController* bosses[] = {boss<BossNova>({-6, 0, 10}, old), boss<BossNovaSuper>({0, 0, 10}, old),
                                     boss<BossFlame>({6, 0, 10}, old)};
        WeaponEnemy* h = holder(c.holder, c.gunMode);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->primaryGun.get() != nullptr, std::string(c.gunMode) == "Poison");

        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EnemyController* b = bosses[i];
            if (i == c.target && c.armed) {
                EXPECT_EQ(b->currentGun.get(), h->primaryGun.get());
                EXPECT_FLOAT_EQ(b->timeDelayAttack, 0.5f);
            } else {
                EXPECT_EQ(b->currentGun.get(), i == c.target && c.emptied ? nullptr : old);
                EXPECT_FLOAT_EQ(b->timeDelayAttack, 7);
            }
        }
        for (Component* made : std::initializer_list<Component*>{old, bosses[0], bosses[1], bosses[2], h})
            world.destroy(&made->gameObject());
        step();
    }
}

TEST_F(BossWeaponHolders, AHolderWithNoBossInTheSceneCarriesItsGunAndSaysWhichBossIsMissing) {
    boss<BossFlame>({0, 0, 10}, nullptr);
    log::Capture capture;
    WeaponEnemy* h = holder("WeaponNova", "Poison");
    ASSERT_NE(h, nullptr);
    EXPECT_NE(h->primaryGun.get(), nullptr);
    EXPECT_EQ(h->primaryGun->transform().parent(), h->gun[0].get());
    EXPECT_TRUE(capture.contains("BossNova == Null"));
}

TEST_F(BossWeaponHolders, AHolderOnTheBossesOwnObjectArmsItWhenTheBossWakes) {
    auto* b = enemy<BossFlame>({0, 0, 10});
    auto* h = b->gameObject().addComponent<WeaponPoison>();
    h->gunMode = GunMode::Poison;
    h->gun.emplace_back(&world.createObject("Hand", &b->transform())->transform());
    go(b);
    ASSERT_NE(h->primaryGun.get(), nullptr);
    EXPECT_EQ(b->currentGun.get(), h->primaryGun.get());
    EXPECT_FLOAT_EQ(b->timeDelayAttack, 0.5f);
}

}  // namespace
