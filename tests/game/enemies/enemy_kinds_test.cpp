// The bomb thrower, the doctor, the bonus runner, the chest and the grabber.
#include <gtest/gtest.h>

#include "game/enemies/bullet_bomb.h"
#include "game/enemies/enemy_bomb.h"
#include "game/enemies/enemy_bonus.h"
#include "game/enemies/enemy_chest.h"
#include "game/enemies/enemy_grab.h"
#include "game/flow/money_controller.h"
#include "tests/game/enemies/boss_fixture.h"

namespace {

using namespace enemytest;

// Adds stand-alone bomb and blast templates and ready-made throwers to the boss fixture, so no
// shipped content is needed.
class EnemyKinds : public Bosses {
protected:
    EnemyKinds() {
        // The bomb's own speed is 0, so any speed a test sees on it was given by the thrower.
        put("Bomb", {{"name", "Bomb"}, {"components", {{{"type", "BulletBomb2"}, {"speed", 0}}}}});
        put("Blast", {{"name", "Blast"}});
    }
    void put(const std::string& path, const Json& node) {
        // Stored under its path in the world's resources, which is where ref finds it again; put
        // therefore has to come before ref.
        world.resources().put<Template>(path, Template::compile(node, "test", world.resources(), world.layers()));
    }
    ResourceRef<Template> ref(const std::string& path) {
        return ResourceRef<Template>(path, world.resources().load<Template>(path));
    }
    // Returns the thrower still inactive with its fields set, so a test can change them before go.
    // The bomb leaves from the thrower's own transform.
    template <class T>
    T* thrower(Vec3 at) {
        T* t = enemy<T>(at);
        t->fovDistance = 11;
        t->minDistance = 6;
        t->timeDelayAttack = 2;
        t->bombObj = ref("Bomb");
        t->attackPosition = &t->transform();
        return t;
    }
    // Tests compare this with a count taken earlier, so pickups that already exist do not matter.
    size_t moneyDrops() { return world.findAll<MoneyController>(true).size(); }
};

// The thrower runs at a player beyond minDistance, and stands facing one nearer that it sees;
// behind a wall it keeps running.
TEST_F(EnemyKinds, ABombThrowerRunsFromAfarStandsNearAndInSightAndKeepsRunningBehindAWall) {
    struct Case {
        float distance;
        bool wall;
        State expected;
    };
    // With minDistance 6, a distance of 8 is far and 5 is near; the third case differs from the
    // second just by the wall, which isolates the effect of sight.
    for (Case c : {Case{8, false, State::Run}, Case{5, false, State::Idle}, Case{5, true, State::Run}}) {
        SCOPED_TRACE(testing::Message() << c.distance << (c.wall ? " behind a wall" : ""));
        GameObject* wall = nullptr;
        if (c.wall) {
            wall = world.createObject("Wall");
            wall->setLayer(kObstacle);
            // Halfway between the player at the origin and the enemy at 5, and 4 wide and high, so
            // it blocks the line between them.
            wall->transform().setPosition({0, 1, 2.5f});
            wall->addComponent<BoxCollider>()->setSize({4, 4, 0.5f});
        }
        auto* t = thrower<EnemyBombController>({0, 0, c.distance});
        t->attackTimer = 0;  // no throw in the way
        t->timeDelayAttack = 100;
        // It noticed the player earlier: it keeps acting even out of sight.
        t->isFindPlayer = true;
        go(t);
        seconds(0.3f);
        EXPECT_EQ(t->state, c.expected);
        if (c.expected == State::Idle) {
            EXPECT_NEAR(t->transform().forward().z, -1, 1e-3f);
        }
        // Enemy and wall are both removed, or the next case would have a second enemy or a blocked
        // view.
        world.destroy(&t->gameObject());
        if (wall) world.destroy(wall);
        step();
    }
}

TEST_F(EnemyKinds, TheFirstThrowNeedsNoWaitAndItsBombCarriesTheTruncatedDamage) {
    auto* t = thrower<EnemyBombController>({0, 0, 4});
    // A fraction just under 3 tells truncation from rounding: the bomb must carry 2.
    t->damage = 2.9f;
    go(t);
    // It throws as soon as its first look finds the player (0.1 s): no wait for timeDelayAttack.
    for (int i = 0; i < 12 && t->state != State::Attack; ++i) step();
    EXPECT_EQ(t->state, State::Attack) << "the first throw starts at once";
    // Still before the release at 0.81 s, so no bomb may exist; the next 0.1 s passes that moment.
    seconds(0.75f);
    EXPECT_TRUE(world.findAll<BulletBomb2>().empty());
    seconds(0.1f);  // the bomb leaves 0.81 s into the throw
    std::vector<BulletBomb2*> bombs = world.findAll<BulletBomb2>();
    ASSERT_EQ(bombs.size(), 1u);
    EXPECT_EQ(bombs[0]->damage, 2);
    // Launch speed grows with distance: 1.5 times the 4 units to the player gives 6.
    EXPECT_NEAR(bombs[0]->speed, 1.5f * 4, 1e-3f);
    EXPECT_NEAR(bombs[0]->transform().localScale().x, 0.75f, 1e-4f);
    // The thrower stands at z 4 and the player at 0, so flying towards the player means facing
    // along negative z.
    EXPECT_NEAR(bombs[0]->transform().forward().z, -1, 1e-3f);
    seconds(0.45f);  // the throw is over after 1.21 s: nearer than minDistance it stands
    EXPECT_EQ(t->state, State::Idle);
}

TEST_F(EnemyKinds, TheDoctorsFlaskHurtsNobodyOnImpactAndBurstsWhenTheDoctorDies) {
    auto* d = thrower<EnemyDoctorController>({0, 0, 4});
    // Set above zero so that the flask's damage of 0 is shown to be the doctor's choice and not a
    // copied value.
    d->damage = 3;
    go(d);
    seconds(1);
    std::vector<BulletBomb2*> flasks = world.findAll<BulletBomb2>();
    ASSERT_EQ(flasks.size(), 1u);
    EXPECT_EQ(flasks[0]->damage, 0);
    EXPECT_NEAR(flasks[0]->transform().localScale().x, 1, 1e-4f) << "not rescaled";
    // Killed with the flask still in the air; the check one frame later covers the link between
    // thrower and flask.
    d->TakeDamage(d->maxValue);
    step();
    EXPECT_TRUE(world.findAll<BulletBomb2>().empty()) << "the flask in flight burst with its thrower";
    EXPECT_TRUE(d->isDead);
}

TEST_F(EnemyKinds, AChestOpensOnTheFifthBulletAndDropsExactlyThreeMoneyPickups) {
    auto* chest = enemy<EnemyChest>({0, 0, 3});
    // Replaces the fixture's Enemy tag, so the chest has to respond to bullets without being
    // tagged as an enemy.
    chest->gameObject().tag = "Untagged";
    go(chest);
    step();
    const size_t before = moneyDrops();
    for (int shot = 1; shot <= 6; ++shot) {
        GameObject* b = world.createObject("Bullet");
        b->tag = "Bullet";
        // Each bullet spends one frame clear of the chest and is then moved into it, so that
        // physics reports a new trigger contact for each shot.
        b->transform().setPosition({0, 1, 6});
        b->addComponent<SphereCollider>()->setTrigger(true);
        step();
        b->transform().setPosition({0, 1, 3});  // flies into the chest
        step();
        EXPECT_FALSE(b->activeSelf()) << "spent on the chest, shot " << shot;
        // Checked after each shot: nothing may drop for the first four, and the fifth brings all
        // three at once.
        EXPECT_EQ(moneyDrops(), before + (shot >= 5 ? 3 : 0)) << "shot " << shot;
        EXPECT_EQ(chest->isOpenVali, shot >= 5);
        // Ends the loop at the opening shot, because the chest is about to be removed.
        if (shot == 5) break;
    }
    seconds(0.3f);
    EXPECT_EQ(world.findObject("Enemy"), nullptr) << "gone 0.25 s after opening";
}

TEST_F(EnemyKinds, ABonusRunnerThatReachesThePlayerVanishesWithoutExplodingOrPaying) {
    gm->gameStage = GameStage::Start;
    // Starts 2 units from the player, near enough to arrive within the 0.2 s below.
    auto* r = enemy<EnemyBonusController>({0, 0, 2});
    r->bombExplotion = ref("Blast");
    go(r);
    const size_t before = moneyDrops();
    seconds(0.2f);
    EXPECT_EQ(world.findObject("Enemy"), nullptr);
    // A blast template was assigned, so its absence shows that arrival skips the explosion and not
    // that there was nothing to spawn.
    EXPECT_EQ(world.findObject("Blast"), nullptr);
    EXPECT_EQ(moneyDrops(), before);
}

TEST_F(EnemyKinds, AShotBonusRunnerExplodesWhereItStood) {
    gm->gameStage = GameStage::Start;
    auto* r = enemy<EnemyBonusController>({3, 0, 9});
    r->bombExplotion = ref("Blast");
    go(r);
    step();
    r->TakeDamage(r->maxValue);
    // Looked up before any frame runs: the blast must be created inside TakeDamage, 0.2 above the
    // ground and at double scale. The runner itself is gone a frame later.
    GameObject* blast = world.findObject("Blast");
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->transform().position(), (Vec3{3, 0.2f, 9}));
    EXPECT_EQ(blast->transform().localScale(), (Vec3{2, 2, 2}));
    step();
    EXPECT_EQ(world.findObject("Enemy"), nullptr);
}

TEST_F(EnemyKinds, AGrabberWindsUpUnhittableForASecondLungesAndHurtsAtMostOncePerThreeQuartersOfASecond) {
    // Raised from the fixture's 5, so the player survives the lunge and the touches of 2 damage
    // each.
    player->maxValue = player->currentsValue = 10;
    // At 4 units the player is beyond the distance of 2 that the leap requires.
    auto* g = enemy<EnemyGrabController>({0, 0, 4});
    g->fovDistance = 10;
    g->timeDelayAttack = 0.5f;
    g->damage = 2;
    Animator* body = animatorUnder(g, {"Idle", "Run", "Skill", "Attack 0"});
    go(g);
    seconds(0.6f);  // the chase of 0.5 s, with no mesh to walk on
    EXPECT_EQ(body->currentState(), "Skill") << "farther than 2: the leap";
    EXPECT_FALSE(g->colliderObj->enabled()) << "winding up, it cannot be hit";
    // About 1.5 s in, near the end of the wind-up: the grabber must not have moved yet. The
    // collider is checked 0.2 s later, once that second is surely over.
    seconds(0.9f);
    EXPECT_NEAR(g->transform().position().z, 4, 1e-3f);
    seconds(0.2f);
    EXPECT_TRUE(g->colliderObj->enabled());
    seconds(1);
    EXPECT_NEAR(g->transform().position().z, 0, 0.05f) << "lunged to where the player stood";

    Collider& body2 = *player->getComponent<Collider>();
    // Read after the lunge, so damage dealt by the lunge itself does not enter the comparison.
    const float before = player->currentsValue;
    // Contacts are delivered by hand, two within the same frame, so the result depends on the
    // pause between hurts and not on how physics reports overlaps.
    g->onTriggerEnter(body2);
    g->onTriggerEnter(body2);
    EXPECT_FLOAT_EQ(player->currentsValue, before - 2) << "two touches within 0.75 s hurt once";
    // 0.8 s is just past the 0.75 s pause, so the third touch hurts again: 4 lost in total.
    seconds(0.8f);
    g->onTriggerEnter(body2);
    EXPECT_FLOAT_EQ(player->currentsValue, before - 4);
}

}  // namespace
