// The bomber, the flame boss, the mage, the ninja, the nova boss and the super nova boss.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/tween/tween.h"
#include "game/enemies/boss_bomber.h"
#include "game/enemies/boss_death.h"
#include "game/enemies/boss_flame.h"
#include "game/enemies/boss_magic.h"
#include "game/enemies/boss_ninja.h"
#include "game/enemies/boss_nova.h"
#include "game/enemies/boss_nova_super.h"
#include "game/enemies/bullet_bomb.h"
#include "game/enemies/bullet_magic.h"
#include "game/save/utils.h"
#include "tests/game/enemies/boss_fixture.h"

namespace {

using namespace enemytest;

// Gives the bosses bare projectiles that carry just their script. Bombs and bolts have speed 0, so
// they stay where they were made and a test can read their position and heading afterwards.
class RangedBosses : public Bosses {
protected:
    RangedBosses() {
        put("Bomb", {{"name", "Bomb"}, {"components", {{{"type", "BulletBomb"}, {"speed", 0}}}}});
        put("Bolt", {{"name", "Bolt"}, {"components", {{{"type", "BulletMagic1"}, {"speed", 0}}}}});
        put("Meteor", {{"name", "Meteor"}, {"components", {{{"type", "BulletMagic2"}}}}});
    }
    void put(const std::string& path, const Json& node) {
        world.resources().put<Template>(path, Template::compile(node, "test", world.resources(), world.layers()));
    }
    // Keeps the path together with the loaded template, so put() must have stored that path first.
    ResourceRef<Template> ref(const std::string& path) {
        return ResourceRef<Template>(path, world.resources().load<Template>(path));
    }
    // The heading of `t` in degrees, -180 to 180, 0 along +z.
    static float heading(const Transform& t) {
        // Taking x before z measures the angle from +z: forward (1, 0, 0) gives 90 and (0, 0, -1)
        // gives 180. Straight back can also come out as -180 through rounding, so callers compare
        // absolute values or remainders.
        const Vec3 f = t.forward();
        return std::atan2(f.x, f.z) * 180.f / 3.14159265f;
    }
};

// Calls CreateBomb directly and tells a single throw from a fan by how many bombs each call adds.
// Twelve rounds are played, each ending at its fan, so every round also checks that counting began
// again from zero.
TEST_F(RangedBosses, TheBombersFourthOrFifthThrowIsAFanOfThreeAndTheCountStartsOver) {
    player->transform().setPosition({0, 0, -10});
    auto* b = boss<BossBomber>({0, 0, 0});
    b->bombObj = ref("Bomb");
    b->attackPosition = &b->transform();
    b->damage = 4.6f;
    go(b);
    step();
    std::vector<int> fanAt;
    int call = 0;
    for (int cycle = 0; cycle < 12; ++cycle) {
        // Allows one throw more than expected: a late fan is recorded as 6 and fails the check on
        // 4 or 5. A round with no fan at all leaves fanAt short of 12.
        for (int i = 1; i <= 6; ++i) {
            ++call;
            const size_t before = world.findAll<BulletBomb>().size();
            b->CreateBomb();
            std::vector<BulletBomb*> bombs = world.findAll<BulletBomb>();
            const size_t made = bombs.size() - before;
            if (made == 1) continue;
            ASSERT_EQ(made, 3u);
            fanAt.push_back(i);
            std::vector<float> headings;
            // Earlier bombs are still in the world, so the new ones are those from index `before`
            // on, which relies on findAll listing them in creation order. The absolute value folds
            // the sides together: 180 - 20 is 160, and 180 + 20 is 200, which reads as -160 and
            // becomes 160.
            for (size_t k = before; k < bombs.size(); ++k) headings.push_back(std::abs(heading(bombs[k]->transform())));
            std::sort(headings.begin(), headings.end());
            // Towards the player (heading 180) and 20 degrees either side.
            EXPECT_NEAR(headings[0], 160, 1e-2f);
            EXPECT_NEAR(headings[1], 160, 1e-2f);
            EXPECT_NEAR(headings[2], 180, 1e-2f);
            // The damage of 4.6 reaches the bomb as a whole number with the fraction cut off;
            // rounding would give 5.
            EXPECT_EQ(bombs.back()->damage, 4);
            EXPECT_EQ(b->attackTime, 0);
            break;
        }
    }
    ASSERT_EQ(fanAt.size(), 12u);
    EXPECT_TRUE(std::all_of(fanAt.begin(), fanAt.end(), [](int i) { return i == 4 || i == 5; }));
    // Both lengths must occur within the twelve rounds, which shows that the fan's place is drawn
    // anew and not fixed.
    EXPECT_NE(std::count(fanAt.begin(), fanAt.end(), 4), 0);
    EXPECT_NE(std::count(fanAt.begin(), fanAt.end(), 5), 0);
}

// Puts one boss in each distance band, all within the fovDistance of 30: 19 is close enough for
// fire, 21 is past 20 and gets the lob, and 24 is past the chase limit.
TEST_F(RangedBosses, TheFlameBossBreathesFireUpToTwentyLobsBeyondAndChasesFromAboutTwentyThreeAndAHalf) {
    struct Case {
        float distance;
        const char* state;
    };
    for (Case c : {Case{19, "Shot2"}, Case{21, "Skill"}, Case{24, "Run"}}) {
        SCOPED_TRACE(c.distance);
        auto* f = boss<BossFlame>({0, 0, c.distance});
        f->fovDistance = 30;
        Animator* body = animatorUnder(f, {"Idle", "Run", "Shot2", "Skill"});
        go(f);
        // At 0.4 s the two nearer bosses are still waiting to attack, while the far one is already
        // running, so the chase does not wait for the attack delay. By 0.6 s the delay is over and
        // the attack has begun.
        seconds(0.4f);
        EXPECT_EQ(body->currentState(), c.distance > 23.5f ? "Run" : "Idle") << "waiting out timeDelayAttack";
        seconds(0.2f);
        EXPECT_EQ(body->currentState(), c.state);
        EXPECT_NEAR(f->transform().forward().z, -1, 1e-3f) << "it faces the player";
        world.destroy(&f->gameObject());
        step();
    }
}

// Recognises each spell by the wait it leaves in delayTime, with timeDelayAttack at 3: a bolt
// leaves 2, the meteors 4 and the ring 5. Other waits are reported as failures.
TEST_F(RangedBosses, TheMagesSpellsComeHalfThreeTenthsAndOneFifthOfTheTimeWithTheirOwnWaits) {
    auto* m = boss<BossMagic>({0, 0, 5});
    m->timeDelayAttack = 3;
    go(m);
    step();
    int bolts = 0, meteors = 0, rings = 0;
    for (int i = 0; i < 3000; ++i) {
        // Puts the wait in the past so that the next call casts at once, with no time having to
        // pass between the 3000 casts.
        m->delayTime = -1;
        m->AttackBehavior();
        const float wait = m->delayTime;
        if (std::abs(wait - 2) < 1e-3f) ++bolts;
        else if (std::abs(wait - 4) < 1e-3f) ++meteors;
        else if (std::abs(wait - 5) < 1e-3f) ++rings;
        else ADD_FAILURE() << "wait " << m->delayTime;
    }
    // The margin of 0.04 is 120 casts out of 3000. For a one-in-two chance the standard deviation
    // is about 27 casts, so ordinary luck stays well inside it.
    EXPECT_NEAR(bolts / 3000.0, 0.5, 0.04);
    EXPECT_NEAR(meteors / 3000.0, 0.3, 0.04);
    EXPECT_NEAR(rings / 3000.0, 0.2, 0.04);
}

// The mage stands at (40, 0, 40), far outside the rectangle, so meteors placed relative to it
// would land beyond the expected limits.
TEST_F(RangedBosses, TheMagesMeteorsFallOnWholeMetresOfAFixedWorldRectangleWhereverTheMageStands) {
    auto* m = boss<BossMagic>({40, 0, 40});
    m->meteorObj = ref("Meteor");
    m->damage = 2.5f;
    go(m);
    step();
    for (int i = 0; i < 60; ++i) m->CreateBomb2();
    std::vector<BulletMagic2*> meteors = world.findAll<BulletMagic2>();
    // Each of the 60 calls drops five meteors.
    ASSERT_EQ(meteors.size(), 300u);
    // Each minimum starts above and each maximum below any expected coordinate, so the first
    // meteor replaces them all.
    float minX = 99, maxX = -99, minZ = 99, maxZ = -99;
    for (BulletMagic2* meteor : meteors) {
        const Vec3 p = meteor->transform().position();
        EXPECT_EQ(p.x, std::round(p.x));
        EXPECT_EQ(p.z, std::round(p.z));
        EXPECT_FLOAT_EQ(p.y, 0.1f);
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
        // The mage's 2.5 arrives as the whole number 2.
        EXPECT_EQ(meteor->damage, 2);
    }
    // These are exact ends, not just bounds: x takes the 20 whole values from -10 to 9 and z those
    // from -30 to -11. With 300 meteors, an even draw is almost sure to reach both ends of each.
    EXPECT_EQ(minX, -10);
    EXPECT_EQ(maxX, 9);
    EXPECT_EQ(minZ, -30);
    EXPECT_EQ(maxZ, -11);
}

TEST_F(RangedBosses, TheMagesRingHasTenBoltsThirtySixDegreesApart) {
    auto* m = boss<BossMagic>({0, 0, 5});
    m->bombObj = ref("Bolt");
    go(m);
    step();
    m->CreateBomb3();
    std::vector<BulletMagic1*> bolts = world.findAll<BulletMagic1>();
    ASSERT_EQ(bolts.size(), 10u);
    for (size_t i = 0; i < bolts.size(); ++i) {
        const float expected = 36.f * static_cast<float>(i);
        // Headings run from -180 to 180 but the expected angles go up to 324, so the difference is
        // taken modulo a full turn. For the last bolt, heading -36 minus 324 is -360, whose
        // remainder is 0.
        EXPECT_NEAR(std::remainder(heading(bolts[i]->transform()) - expected, 360.f), 0, 1e-2f) << i;
        EXPECT_FLOAT_EQ(bolts[i]->transform().position().y, 1);
    }
}

TEST_F(RangedBosses, TheSuperNovaHopsToTheOtherSideAndKeepsItsDepthWithinTheArena) {
    struct Case {
        Vec3 from;
        int r, dz;
        Vec3 to;
    };
    // HopTarget is called without a boss, with the distances given. From 5, -16 lands on -11,
    // while -7 would reach -2 and is carried on to -9. From -9, 7 stops at -2 unchanged. From 0,
    // 16 is cut to 9. Depth is held too: 1 + 3 becomes 2, and -22 - 5 becomes -23.
    for (Case c : {Case{{5, 0, 0}, -16, 0, {-11, 0, 0}}, Case{{5, 0, 0}, -7, 0, {-9, 0, 0}},
                   Case{{-9, 0, 0}, 7, 0, {-2, 0, 0}}, Case{{-9, 0, 0}, 16, 0, {7, 0, 0}},
                   Case{{0, 0, 0}, 16, 0, {9, 0, 0}}, Case{{0, 0, 1}, 7, 3, {7, 0, 2}},
                   Case{{0, 0, -22}, 7, -5, {7, 0, -23}}}) {
        SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.z << " by " << c.r << "," << c.dz);
        EXPECT_EQ(BossNovaSuper::HopTarget(c.from, c.r, c.dz), c.to);
    }
    // A hop from x = 5, seen through: it lands between -11 and -9 after its turn and travel.
    auto* n = boss<BossNovaSuper>({5, 0, 0});
    n->speedMovement = 20;
    go(n);
    seconds(1.2f);
    const float x = n->transform().position().x;
    EXPECT_GE(x, -11);
    EXPECT_LE(x, -9);
    // Starting right of the middle, the boss draws a leftward distance, from the same -16 to -7
    // that the first two cases above use.
    EXPECT_GE(n->randomDistance, -16);
    EXPECT_LE(n->randomDistance, -7);
}

// Asks for the next point directly, 30 times, and checks each against the one before. dashIndex
// runs 1, 2, 0, so it comes back to 0 on every third leg.
TEST_F(RangedBosses, TheNinjaStepsToANeighbouringPointAndDashesEveryThirdLeg) {
    auto* ninja = boss<BossNinja>({0, 0, 10});
    ninja->fovDistance = 1;  // it does not start its own moves
    for (int i = 0; i < 5; ++i) {
        Transform& p = world.createObject("Point", &ninja->transform())->transform();
        p.setLocalPosition({static_cast<float>(i), 0, 0});
        ninja->pathMove.emplace_back(&p);
    }
    go(ninja);
    step();
    int previous = ninja->pointIndex;
    for (int leg = 1; leg <= 30; ++leg) {
        const int next = ninja->PathIndex();
        // Adding 5 keeps the difference positive before the modulo, so the ring of five points
        // closes: 4 to 0 gives 1, one step forward, and 0 to 4 gives 4, one step back.
        const int step = (next - previous + 5) % 5;
        EXPECT_TRUE(step == 1 || step == 4) << "leg " << leg << ": " << previous << " to " << next;
        EXPECT_EQ(ninja->dashIndex, leg % 3);
        previous = next;
    }
}

// The wall at z = 4 stands between the player and the boss 8 away. The boss still attacks, so only
// the distance against its fovDistance of 10 counts, not a clear line of sight.
TEST_F(RangedBosses, TheNovaBossFiresAtAPlayerWithinItsSightUnseenAndNeverMoves) {
    GameObject* wall = world.createObject("Wall");
    wall->setLayer(kObstacle);
    wall->transform().setPosition({0, 1, 4});
    wall->addComponent<BoxCollider>()->setSize({4, 4, 0.5f});
    auto* n = boss<BossNova>({0, 0, 8});
    n->fovDistance = 10;
    Animator* body = animatorUnder(n, {"Idle", "Shot"});
    go(n);
    seconds(0.3f);
    EXPECT_EQ(n->state, State::Attack);
    EXPECT_EQ(body->currentState(), "Shot");
    EXPECT_EQ(n->transform().position(), (Vec3{0, 0, 8}));
    player->transform().setPosition({0, 0, -5});  // 13 away: out of its sight
    seconds(1);
    EXPECT_EQ(body->currentState(), "Shot") << "no new shot started";
}

// All six unlock the door; the ninja and the super nova boss also end every running tween.
TEST_F(RangedBosses, EveryRangedBossDiesTheBossDeathAndUnlocksTheDoor) {
    struct Case {
        const char* name;
        bool killsTweens;
    };
    for (Case c : {Case{"bomber", false}, Case{"flame", false}, Case{"mage", false}, Case{"ninja", true},
                   Case{"nova", false}, Case{"super nova", true}}) {
        SCOPED_TRACE(c.name);
        // The saved flag and the door keep their values from one case to the next, so both are
        // reset, or a later boss could pass on an earlier one's death.
        Utils::SetBool(boss::kIsBossDieKey, false);
        door->isLock = false;
        const std::string n = c.name;
        const Vec3 at{0, 0, 40};
        // The casts bring all branches to one pointer type, which the conditional operator needs
        // because the boss classes differ.
        EnemyController* b = n == "bomber" ? static_cast<EnemyController*>(boss<BossBomber>(at))
                             : n == "flame" ? static_cast<EnemyController*>(boss<BossFlame>(at))
                             : n == "mage"  ? static_cast<EnemyController*>(boss<BossMagic>(at))
                             : n == "ninja" ? static_cast<EnemyController*>(boss<BossNinja>(at))
                             : n == "nova"  ? static_cast<EnemyController*>(boss<BossNova>(at))
                                            : static_cast<EnemyController*>(boss<BossNovaSuper>(at));
        go(b);
        step();
        GameObject* mover = world.createObject("Mover");
        // The slide lasts 30 seconds, far beyond this case, so if it is inactive right after the
        // killing blow, the boss's death ended it.
        Tween slide = tween::moveX(mover->transform(), 10, 30);
        b->TakeDamage(b->maxValue);
        EXPECT_TRUE(Utils::GetBool(boss::kIsBossDieKey));
        EXPECT_TRUE(b->isDead);
        EXPECT_EQ(b->state, State::Die);
        // isLock is set to true by the unlocking, so true here means the door is open to the
        // player.
        EXPECT_TRUE(door->isLock) << "the door unlocks";
        EXPECT_EQ(slide.isActive(), !c.killsTweens);
        // Ends the slide for the bosses that left it running, before its target is destroyed
        // below.
        slide.kill();
        seconds(3.1f);
        EXPECT_EQ(world.findObject("Boss"), nullptr);
        world.destroy(mover);
        step();
    }
}

}  // namespace
