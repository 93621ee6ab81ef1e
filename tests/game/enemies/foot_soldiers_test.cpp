// The tanker, the charger, the nova soldier and the shooter: what each adds to the knife soldier.
#include <gtest/gtest.h>

#include "engine/nav/nav_mesh_agent.h"
#include "game/character/gun.h"
#include "game/enemies/enemy_charge.h"
#include "game/enemies/enemy_nova.h"
#include "game/enemies/enemy_shooter_controller.h"
#include "game/enemies/enemy_tanker_controller.h"
#include "game/enemies/weapon_enemy.h"
#include "tests/game/enemies/enemy_fixture.h"
#include "tests/game/enemies/gun_models.h"

namespace {

using namespace enemytest;

class FootSoldiers : public EnemyWorld {
protected:
    FootSoldiers() { player->maxValue = player->currentsValue = 100; }
    // A wall on the obstacle layer whose near face is `ahead` in front of the origin along +z,
    // low enough that the line of sight passes over it.
    void lowWall(float ahead) {
        GameObject* w = world.createObject("Wall");
        w->setLayer(kObstacle);
        w->tag = "Block";
        w->transform().setPosition({0, 0.5f, ahead + 0.5f});
        w->addComponent<BoxCollider>()->setSize({6, 1, 1});
    }
    EnemyCharge* charger() {
        auto* c = enemy<EnemyCharge>({0, 0, 0}, "Charger");
        c->fovDistance = 20;
        c->speedMovement = 5;
        c->timeRotate = 0.2f;
        c->dashRange = 10;
        c->layerMask.bits = world.layers().mask({"Obstacle"});
        return c;
    }
};

TEST_F(FootSoldiers, ATankerStrikesBelowTheSquaredRangeOfThree) {
    for (auto [distance, strikes] : {std::pair{1.7f, true}, std::pair{1.75f, false}}) {
        SCOPED_TRACE(distance);
        player->currentsValue = 100;
        auto* t = enemy<EnemyTankerController>({distance, 0, 0});
        t->damage = 2;
        t->timeDelayAttack = 0;
        go(t);
        step(3);
        EXPECT_FLOAT_EQ(player->currentsValue, strikes ? 98 : 100);
        world.destroy(&t->gameObject());
        step();
    }
}

TEST_F(FootSoldiers, AChargerStopsTwoShortOfAWallEvenWhenThatIsBehindItAndSkipsDashesUnderThreeTenths) {
    player->transform().setPosition({0, 0, 6});
    struct Case {
        float wall;
        bool dashes;
        float endZ;
    };
    for (Case c : {Case{1.5f, true, -0.5f}, Case{2.2f, false, 0}}) {
        SCOPED_TRACE(c.wall);
        lowWall(c.wall);
        EnemyCharge* e = charger();
        go(e);
        seconds(0.6f);  // aims for 0.2 s, then dashes (0.1 s for half a unit)
        EXPECT_EQ(e->isMove, c.dashes);
        EXPECT_NEAR(e->transform().position().z, c.endZ, 1e-3f);
        EXPECT_NEAR(e->transform().position().x, 0, 1e-3f);
        world.destroy(&e->gameObject());
        world.destroy(world.findObject("Wall"));
        step();
    }
}

TEST_F(FootSoldiers, KillingAChargerInMidDashStopsItAtOnce) {
    player->transform().setPosition({0, 0, 6});
    EnemyCharge* e = charger();
    go(e);
    seconds(0.4f);  // 0.2 s aiming, then under way towards z = 10
    ASSERT_EQ(e->state, State::Run);
    const float z = e->transform().position().z;
    ASSERT_GT(z, 0.1f);
    e->TakeDamage(e->maxValue);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(e->transform().position().z, z);
    EXPECT_EQ(e->state, State::Die);
}

// On each drawn axis the soldier stays in its own half and lands in that half's outer part; only
// a coordinate strictly past the middle counts as the upper half.
TEST_F(FootSoldiers, ANovaSoldierPicksTheOuterPartOfItsOwnHalfOnTheDrawnAxis) {
    struct Case {
        Vec3 at;
        float outerMin, outerMax;
    };
    for (Case c : {Case{{0, 0, 0}, -4, -2}, Case{{3, 0, 3}, 2, 4}}) {
        SCOPED_TRACE(c.at.x);
        auto* n = enemy<EnemyNova>(c.at);
        n->fovDistance = 0;
        go(n);
        n->minPos = {-4, 0, -4};
        n->maxPos = {4, 0, 4};
        auto outer = [&](float v) { return v >= c.outerMin && v <= c.outerMax; };
        for (int i = 0; i < 60; ++i) {
            n->CalculateNewDestination();
            const Vec3 d = n->des;
            EXPECT_TRUE(outer(d.x) || outer(d.z)) << d.x << ", " << d.z;
            EXPECT_TRUE(d.x >= -4 && d.x <= 4 && d.z >= -4 && d.z <= 4);
        }
        world.destroy(&n->gameObject());
        step();
    }
}

// The shooter with the gun models.
class ArmedSoldiers : public FootSoldiers {
protected:
    ArmedSoldiers() { putGunModels(world); }
    // A shooter at `at` with a holder of `mode` and three hand points.
    EnemyShooterController* shooter(Vec3 at, GunMode mode) {
        auto* s = enemy<EnemyShooterController>(at, "Shooter");
        s->nameCheckBullet = "Player";
        Animator* body = animatorUnder(s, {"Idle", "Shot"});
        auto* holder = s->gameObject().addComponent<WeaponShooter>();
        holder->gunMode = mode;
        holder->anim = body;
        for (int i = 0; i < 3; ++i) holder->gun.emplace_back(&world.createObject("Hand", &s->transform())->transform());
        s->positionAttack = {holder->gun[0]};
        return s;
    }
};

TEST_F(ArmedSoldiers, APistolHolderPutsTwoPistolsInTheHandsAndArmsTheShooterWithTheSecond) {
    EnemyShooterController* s = shooter({5, 0, 0}, GunMode::Pistol);
    go(s);
    auto* holder = s->getComponent<WeaponShooter>();
    ASSERT_EQ(holder->gun[1]->childCount(), 1u);
    ASSERT_EQ(holder->gun[2]->childCount(), 1u);
    EXPECT_EQ(holder->gun[0]->childCount(), 0u);
    Gun* second = holder->gun[2]->child(0)->gameObject().getComponent<Gun>();
    EXPECT_EQ(holder->primaryGun.get(), second);
    EXPECT_EQ(s->currentGun.get(), second);
    EXPECT_FLOAT_EQ(s->timeDelayAttack, 0.5f);
    EXPECT_EQ(s->animator->controllerAsset(), world.resources().load<AnimatorController>("Animator/GunnerPistol").get());
}

TEST_F(ArmedSoldiers, AShooterFiresOnlyWhileThePlayerIsInSightAndInRange) {
    EnemyShooterController* s = shooter({0, 0, 6}, GunMode::Poison);
    s->fovDistance = 10;
    go(s);
    seconds(1.5f);
    EXPECT_EQ(s->state, State::Attack);
    EXPECT_LT(player->currentsValue, 100);
    EXPECT_NEAR(s->transform().forward().z, -1, 1e-3f);  // faces the player

    const float before = player->currentsValue;
    player->transform().setPosition({0, 0, 30});
    seconds(0.5f);  // bullets already in the air land or fly on
    const float after = player->currentsValue;
    seconds(2);
    EXPECT_LE(after, before);
    EXPECT_FLOAT_EQ(player->currentsValue, after);
    EXPECT_EQ(s->state, State::Attack);  // it never leaves Attack by itself
    EXPECT_FLOAT_EQ(s->transform().position().z, 6);
}

TEST_F(ArmedSoldiers, AHolderWithoutAGunModelLeavesTheShooterUnarmedAndSilent) {
    EnemyShooterController* s = shooter({0, 0, 4}, GunMode::Sniper);
    log::Capture capture;
    go(s);
    seconds(1);
    EXPECT_EQ(s->currentGun.get(), nullptr);
    EXPECT_TRUE(capture.contains("Weapon/Sniper")) << "the missing model is named";
    EXPECT_FLOAT_EQ(player->currentsValue, 100);
}

}  // namespace
