/*
 * Tests the knife soldier's chase and melee strike: its range and pace, where it walks, its speed,
 * and how it stops when either side dies. Strikes are seen from outside, as drops in the player's
 * hit points between frames, and their game times are recorded. Some tests leave out the
 * navigation agent so that the soldier stays at a chosen distance, while the chase test builds a
 * walkable ground for it.
 */
#include "game/enemies/enemy_knife_controller.h"

#include <vector>

#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"
#include "tests/game/enemies/enemy_fixture.h"

namespace {

using namespace enemytest;

class EnemyKnifeTest : public EnemyWorld {
protected:
    // High enough that blows of 1 never kill the player during a count.
    static constexpr float kHealth = 100;
    std::vector<double> blows;  // game times at which the player lost hit points

    EnemyKnifeTest() { player->maxValue = player->currentsValue = kHealth; }
    // A knife soldier standing `distance` from the player, without a mesh to walk on.
    EnemyKnifeController* knife(float distance) {
        auto* k = enemy<EnemyKnifeController>({distance, 0, 0});
        k->damage = 1;
        k->timeBetweenAttacks = 1;
        // Removes the initial wait, so the strike count depends on range and timeBetweenAttacks.
        k->timeDelayAttack = 0;
        go(k);
        return k;
    }
    // Steps `frames` frames, noting each blow.
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Compared frame by frame: several losses within one frame would count as one blow,
            // stamped with the time after that frame.
            float before = player->currentsValue;
            step();
            if (player->currentsValue < before) blows.push_back(world.time().time);
        }
    }
};

TEST_F(EnemyKnifeTest, StrikesBelowTheSquaredRangeOfTwoOncePerPause) {
    struct Case {
        float distance;
        size_t blowsIn2s;
    };
    // The range test works on squared distance: 1.4 gives 1.96, below 2, and strikes; 1.42 gives
    // 2.0164 and does not. Two seconds with a pause of 1 s allow two blows.
    for (Case c : {Case{1.4f, 2}, Case{1.42f, 0}}) {
        SCOPED_TRACE(c.distance);
        blows.clear();
        player->currentsValue = kHealth;
        EnemyKnifeController* k = knife(c.distance);
        run(120);
        ASSERT_EQ(blows.size(), c.blowsIn2s);
        if (blows.size() == 2) {
            // The small tolerance absorbs rounding in the summed frame times.
            EXPECT_GE(blows[1] - blows[0], k->timeBetweenAttacks - 1e-6);
        }
        EXPECT_FLOAT_EQ(player->currentsValue, kHealth - static_cast<float>(blows.size()));
        EXPECT_EQ(k->state, State::Run);  // the blow leaves the chase state alone
        world.destroy(&k->gameObject());
        step();
    }
}

TEST_F(EnemyKnifeTest, ChasesToOneUnitShortOfThePlayerAndKeepsGoingWhenThePlayerLeavesItsRange) {
    GameObject* map = world.createObject("Map");
    map->addComponent<NavMeshSurface>();
    GameObject* ground = world.createObject("Ground", &map->transform());
    ground->tag = "Ground";
    // The box is 1 high, so a centre at -0.5 puts its top at height 0, where the soldier and the
    // player stand.
    ground->transform().setPosition({0, -0.5f, 0});
    ground->addComponent<BoxCollider>()->setSize({40, 1, 40});

    // 9.5 units away lies just inside the fovDistance of 10, so the chase starts.
    auto* k = enemy<EnemyKnifeController>({0, 0, -9.5f});
    k->gameObject().addComponent<NavMeshAgent>();
    k->speedMovement = 3;
    k->fovDistance = 10;
    go(k);
    step();  // the first path step aims one unit short of the player
    EXPECT_EQ(k->state, State::Run);
    // The player is at the origin and the soldier comes from negative z, so one unit short of the
    // player is z = -1.
    EXPECT_NEAR(Vec3::distance(k->pathfinder->destination(), {0, 0, -1}), 0, 0.05f);

    player->transform().setPosition({0, 0, 20});  // out of range and reach from now on
    // 240 frames are 4 s; the 8.5 units to the goal take under 3 s at the minimum speed of 3, so
    // it has arrived by then.
    run(240);
    // The old goal must remain: the player is out of range, so the path is not updated, but it is
    // not cancelled either.
    EXPECT_NEAR(Vec3::distance(k->pathfinder->destination(), {0, 0, -1}), 0, 0.05f);
    Vec3 at = k->transform().position();
    // Height is ignored, since the agent's height above the ground is not what is being tested.
    EXPECT_NEAR(Vec3::distance({at.x, 0, at.z}, {0, 0, -1}), 0, 0.3f);
    EXPECT_TRUE(blows.empty());
}

TEST_F(EnemyKnifeTest, TheAgentSpeedIsTheMovementSpeedWithUpToSevenAndAHalfMore) {
    // The extra speed can differ from one soldier to the next, so twenty are checked against the
    // bounds 2 and 2 + 7.5 = 9.5. The agent must have the same speed right after activation,
    // before any frame.
    for (int i = 0; i < 20; ++i) {
        auto* k = enemy<EnemyKnifeController>({5, 0, float(i)});
        k->gameObject().addComponent<NavMeshAgent>();
        k->speedMovement = 2;
        go(k);
        EXPECT_GE(k->speed, 2);
        EXPECT_LE(k->speed, 9.5f);
        EXPECT_FLOAT_EQ(k->pathfinder->speed(), k->speed);
    }
}

TEST_F(EnemyKnifeTest, AfterThePlayersDeathItIdlesAndStrikesNoMore) {
    auto* k = enemy<EnemyKnifeController>({1, 0, 0});
    k->gameObject().addComponent<NavMeshAgent>();
    Animator* body = animatorUnder(k, {"Idle", "Run", "Attack"});
    k->timeDelayAttack = 0;
    go(k);
    run(30);
    // An assertion that stops the test: without a first blow, the unchanged count after the
    // player's death would prove nothing.
    ASSERT_EQ(blows.size(), 1u);
    player->TakeDamage(kHealth);
    player->currentsValue = kHealth;  // alive again, for the count of later blows
    // Two more seconds with the player in reach and with hit points again, so only the soldier's
    // own reaction to the death holds it back.
    run(120);
    EXPECT_EQ(blows.size(), 1u);
    EXPECT_EQ(gm->gameStage, GameStage::GameOver);
    EXPECT_EQ(k->state, State::Idle);
    EXPECT_EQ(k->pathfinder->speed(), 0);
    EXPECT_EQ(body->currentState(), "Idle");
}

TEST_F(EnemyKnifeTest, ItsDeathIsTheCommonOneAndItsObjectGoesAfterASecondAndAHalf) {
    // Five units away is out of striking range, so the soldier is killed without having attacked.
    auto* k = knife(5);
    step();
    k->TakeDamage(k->maxValue);
    EXPECT_TRUE(k->isDead);
    EXPECT_EQ(k->state, State::Die);
    EXPECT_FALSE(k->colliderObj->enabled());
    // The two waits, 1.4 s and then 0.2 s more, lie on either side of the 1.5 s removal delay.
    seconds(1.4f);
    EXPECT_NE(world.findObject("Enemy"), nullptr);
    seconds(0.2f);
    EXPECT_EQ(world.findObject("Enemy"), nullptr);
}

}  // namespace
