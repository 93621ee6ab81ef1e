// The close-range bosses and the death they share.
#include <gtest/gtest.h>

#include "engine/core/template.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/enemies/boss_death.h"
#include "game/enemies/boss_golem.h"
#include "game/enemies/boss_knife.h"
#include "game/enemies/boss_spear.h"
#include "game/enemies/bullet_magic.h"
#include "game/enemies/enemy_types.h"
#include "game/flow/create_controller.h"
#include "game/flow/flow_types.h"
#include "game/flow/object_pooling.h"
#include "game/flow/vali_controller.h"
#include "game/level/level_types.h"
#include "game/level/lock_door.h"
#include "game/save/utils.h"
#include "game/ui/ui_controller.h"
#include "tests/game/enemies/boss_fixture.h"

namespace {

using namespace enemytest;

TEST_F(Bosses, AGolemWithinReachStrikesAtOnceAndFartherAwayWindsUpWithSkillFirst) {
    struct Case {
        float distance;
        bool windsUp;
    };
    for (Case c : {Case{0.8f, false}, Case{4, true}}) {
        SCOPED_TRACE(c.distance);
        auto* g = boss<BossGolem>({0, 0, c.distance});
        Animator* body = animatorUnder(g, {"Idle", "Run", "Skill", "Attack0", "Attack1", "Attack2"});
        go(g);
        // No mesh to walk on: the chase of timeDelayAttack seconds leaves it where it stands.
        auto attacking = [&] { return body->currentState() != "Idle" && body->currentState() != "Run"; };
        for (int i = 0; i < 120 && !attacking(); ++i) step();
        ASSERT_TRUE(attacking());
        const std::string playing(body->currentState());
        if (c.windsUp) {
            EXPECT_EQ(playing, "Skill");
            seconds(0.9f);  // still winding up: it has not moved towards the player
            EXPECT_NEAR(g->transform().position().z, c.distance, 1e-3f);
            seconds(0.5f);  // lunged: at the player's position 0.25 s after the wind-up
        } else {
            EXPECT_TRUE(playing == "Attack0" || playing == "Attack1" || playing == "Attack2") << playing;
            seconds(0.35f);
        }
        EXPECT_NEAR(g->transform().position().z, 0, 0.05f);
        world.destroy(&g->gameObject());
        player->transform().setPosition({});
        step();
    }
}

// Both strike close up to a squared distance of 10 and throw beyond it, facing the player all the
// while (the wolverine too: its claws are thrown at the player).
TEST_F(Bosses, TheKnifeBossAndTheWolverineStrikeUpToASquaredDistanceOfTenAndThrowBeyondFacingThePlayer) {
    struct Case {
        bool wolverine;
        float distance;
        const char* blow;
    };
    // Off the map's centre, so that facing the player and facing the centre differ.
    player->transform().setPosition({4, 0, 0});
    for (Case c : {Case{false, 3, "Attack"}, Case{false, 3.2f, "Sword"}, Case{true, 3, "Attack2"},
                   Case{true, 3.2f, "Attack1"}}) {
        SCOPED_TRACE(std::string(c.wolverine ? "wolverine " : "knife boss ") + c.blow);
        const Vec3 at = Vec3{4, 0, 0} + Vec3{c.distance * 0.6f, 0, c.distance * 0.8f};
        KnifeThrowerBoss* k = c.wolverine ? static_cast<KnifeThrowerBoss*>(boss<BossWolverine>(at))
                                          : static_cast<KnifeThrowerBoss*>(boss<BossKnife>(at));
        Animator* body = animatorUnder(k, {"Idle", "Run", "RunAttack", "Attack", "Sword", "Attack1", "Attack2"});
        go(k);
        seconds(0.6f);  // chase phase of 0.5 s without a mesh, then the attack
        EXPECT_EQ(k->state, State::Attack);
        EXPECT_EQ(body->currentState(), c.blow);
        EXPECT_NEAR(Vec3::distance(k->transform().forward(), {-0.6f, 0, -0.8f}), 0, 1e-3f);
        world.destroy(&k->gameObject());
        step();
    }
}

TEST_F(Bosses, TheKnifeBossThrowsARingOfSixKnivesStartingTowardsThePlayer) {
    world.resources().put<Template>(
        "Knife", Template::compile({{"name", "Knife"}, {"components", {{{"type", "BulletMagic1"}, {"speed", 0}}}}}, "test",
                                   world.resources(), world.layers()));
    player->transform().setPosition({5, 0, 0});
    auto* k = boss<BossKnife>({0, 0, 0});
    k->damage = 3.7f;
    k->bullet = ResourceRef<Template>("Knife", world.resources().load<Template>("Knife"));
    k->attackPosition = &k->transform();
    go(k);
    step();
    k->ThrowKnife();
    std::vector<BulletMagic1*> knives = world.findAll<BulletMagic1>();
    ASSERT_EQ(knives.size(), 6u);
    EXPECT_NEAR(knives[0]->transform().forward().x, 1, 1e-3f);
    EXPECT_NEAR(knives[3]->transform().forward().x, -1, 1e-3f);
    EXPECT_NEAR(knives[1]->transform().forward().z, -0.866f, 1e-3f);  // 60 degrees on, clockwise from above
    EXPECT_EQ(knives[0]->damage, 3);
}

TEST_F(Bosses, ABossDeathMarksTheBossDeadOpensTheRewardPanelAfterTwoSecondsAndIsGoneAtThree) {
    struct Case {
        const char* name;
        bool unlocks;
    };
    for (Case c : {Case{"knife", true}, Case{"golem", false}}) {
        SCOPED_TRACE(c.name);
        Utils::SetBool(boss::kIsBossDieKey, false);
        panelReward->setActive(false);
        door->isLock = false;
        EnemyController* b = c.unlocks ? static_cast<EnemyController*>(boss<BossKnife>({0, 0, 15}))
                                       : static_cast<EnemyController*>(boss<BossGolem>({0, 0, 15}));
        go(b);
        step();
        const size_t dropsBefore = world.findAll<MoneyController>(true).size();
        b->TakeDamage(b->maxValue);
        EXPECT_TRUE(Utils::GetBool(boss::kIsBossDieKey));
        EXPECT_EQ(b->state, State::Die);
        EXPECT_EQ(door->isLock, c.unlocks);
        std::vector<ValiController*> suitcases = world.findAll<ValiController>();
        ASSERT_FALSE(suitcases.empty());
        EXPECT_TRUE(suitcases.back()->openVali);
        EXPECT_NEAR(suitcases.back()->transform().position().y, 0.15f, 1e-4f);
        // The open suitcase pays its money drop once, at once (it used to pay nothing: it was
        // woken before it was told it was open).
        EXPECT_EQ(world.findAll<MoneyController>(true).size(), dropsBefore + 1);
        seconds(1.9f);
        EXPECT_FALSE(panelReward->activeSelf());
        seconds(0.2f);
        EXPECT_TRUE(panelReward->activeSelf());
        seconds(0.8f);
        EXPECT_NE(world.findObject("Boss"), nullptr);
        seconds(0.2f);
        EXPECT_EQ(world.findObject("Boss"), nullptr);
    }
}

TEST_F(Bosses, ABossThatDiesAfterTheAttemptIsDecidedChangesNothingInTheGame) {
    struct Case {
        const char* name;
        GameStage stage;
        bool playerDead;
    };
    // The last case: the player has just died and the game stage has not caught up yet.
    for (Case c : {Case{"lost", GameStage::GameOver, true}, Case{"won", GameStage::GameCompleted, false},
                   Case{"player down", GameStage::Start, true}}) {
        SCOPED_TRACE(c.name);
        Utils::SetBool(boss::kIsBossDieKey, false);
        gm->gameStage = GameStage::Start;
        player->state = State::Idle;
        auto* k = boss<BossKnife>({0, 0, 15});
        go(k);
        step();
        const size_t suitcases = world.findAll<ValiController>().size();
        gm->gameStage = c.stage;
        if (c.playerDead) player->state = State::Die;
        k->TakeDamage(k->maxValue);
        seconds(3.1f);
        EXPECT_FALSE(Utils::GetBool(boss::kIsBossDieKey));
        EXPECT_FALSE(panelReward->activeSelf());
        EXPECT_FALSE(door->isLock);
        EXPECT_EQ(world.findAll<ValiController>().size(), suitcases);
        EXPECT_EQ(world.findObject("Boss"), nullptr) << "it still dies and goes";
    }
}

TEST_F(Bosses, ASpearBossStrikesStandsAndStrikesAgainOnTheFirstStepAfterItsPause) {
    auto* s = boss<BossSpear>({5, 0, 0});
    Animator* body = animatorUnder(s, {"Idle", "Run", "Attack"});
    s->timeBetweenAttacks = 1;
    s->timeDelayAttack = 0;
    std::vector<double> strikes;
    go(s);
    for (int i = 0; i < 60 * 3; ++i) {
        const float before = s->timeDelayAttack;
        step();
        if (s->timeDelayAttack != before) strikes.push_back(world.time().time);
    }
    (void)body;
    // Routine steps 0.65 s apart: the pause of 1 s is over at the second step after a blow.
    ASSERT_GE(strikes.size(), 2u);
    EXPECT_NEAR(strikes[1] - strikes[0], 1.3, 0.02);
    EXPECT_EQ(s->pathfinder->speed(), 0);
}

}  // namespace
