/*
 * Runs the level's moving hazards in a simulated world and checks where they are at chosen
 * moments. A typical test creates an object inactive, sets the fields of its component, activates
 * it and then advances time with seconds() or step(), because the hazards take up their settings
 * when they wake. Expected positions follow from the delays and durations set in the test, with
 * tolerances for the frame in which a movement ends. The trap warning is checked twice: its timing
 * rule on plain numbers, and its marker on a running spike pit.
 */
#include <cmath>

#include "engine/core/transform.h"
#include "game/level/object_enable_collider.h"
#include "game/level/obstacle_saw.h"
#include "game/level/obstacle_saw_horizontal.h"
#include "game/level/obstacle_self_spinner.h"
#include "game/level/obstacle_spike_barrier.h"
#include "game/level/obstacle_spike_pit.h"
#include "game/level/spikers.h"
#include "game/level/trap_warning.h"
#include "tests/game/level/level_world.h"

using namespace engine;
using leveltest::EntryProbe;
using leveltest::LevelWorld;

namespace {

// The difference of two angles in degrees, folded into -180..180.
float angleGap(float a, float b) {
    // fmod keeps the sign of its first argument, so the result lies between -360 and 360 and one
    // correction is enough. For 350 and 10 it is 340, which folds to -20.
    float d = std::fmod(a - b, 360.f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

}  // namespace

TEST_F(LevelWorld, SpikeBarrierSwingsPastItsStopAndBouncesBack) {
    struct Case {
        bool clockwise;
        float startZ, endZ;
    };
    // Clockwise lowers z by 80 degrees and the other way raises it by 80: 10 goes to -70, which is
    // 290, or to 90, and 300 goes to 220. The first case crosses zero, which is why angles are
    // compared through angleGap.
    for (Case c : {Case{true, 10, 290}, Case{false, 10, 90}, Case{true, 300, 220}}) {
        GameObject* o = inactive("Barrier", {});
        o->transform().setEulerAngles({0, 0, c.startZ});
        auto* barrier = o->addComponent<Obstacle15_SpikeBarrier_Open>();
        barrier->startRotateCloclwise = c.clockwise;
        barrier->timer = 1.5f;  // 0.5 s swing, then a third of a second back
        barrier->timeDelay = 0.25f;
        o->setActive(true);

        seconds(0.2f);
        EXPECT_NEAR(angleGap(o->transform().eulerAngles().z, c.startZ), 0, 0.01f) << "still waiting";
        // Total time is now 0.75 s, the 0.25 s delay plus the 0.5 s swing, the moment of greatest
        // overshoot.
        seconds(0.55f);  // the delay and the swing
        // The swing passes its stop by 2.5 degrees in its own direction: 287.5 for the stop at
        // 290, 92.5 for the one at 90.
        float overshoot = c.clockwise ? c.endZ - 2.5f : c.endZ + 2.5f;
        EXPECT_NEAR(angleGap(o->transform().eulerAngles().z, overshoot), 0, 1.f) << "at the end of the swing";
        seconds(1.f);
        EXPECT_NEAR(angleGap(o->transform().eulerAngles().z, c.endZ), 0, 0.05f) << "from " << c.startZ;

        // Once open it stays: switching it off and on does not swing it again.
        o->setActive(false);
        o->setActive(true);
        seconds(2.f);
        EXPECT_NEAR(angleGap(o->transform().eulerAngles().z, c.endZ), 0, 0.05f);
        world.destroy(o);
    }
}

TEST_F(LevelWorld, SelfSpinnerTurnsAFullRoundEachPeriodOnItsAxis) {
    GameObject* o = inactive("Hammer", {});
    GameObject* head = world.createObject("Head", &o->transform());
    auto* spinner = o->addComponent<Obstacle_SelfSpinner>();
    spinner->pivotRotate = &head->transform();
    spinner->isRotate = true;
    spinner->spinningAxis = Obstacle_SelfSpinner::SpinAxis::y;
    spinner->timePerRound = 2;
    spinner->clockwise = false;
    o->setActive(true);

    // A quarter of the 2 s round is 90 degrees, and with clockwise off it counts as negative on y.
    seconds(0.5f);
    EXPECT_NEAR(angleGap(head->transform().eulerAngles().y, -90), 0, 1.5f);
    // At 2.5 s one full round and another quarter have passed. The angle matches the earlier one,
    // so no drift has built up.
    seconds(2.f);  // the next round restarts from the start angles
    EXPECT_NEAR(angleGap(head->transform().eulerAngles().y, -90), 0, 1.5f);
    EXPECT_NEAR(head->transform().eulerAngles().x, 0, 0.01f);
}

// A roller that starts at x = 0 and rolls along -x towards `stopper`, tagged `tag`.
TEST_F(LevelWorld, RollerStartsOverWhenItMeetsAWallThePlayerOrAnEnemyButNotOtherThings) {
    struct Case {
        const char* tag;
        bool resets;
    };
    for (Case c : {Case{"Block", true}, Case{"Player", true}, Case{"Enemy", true}, Case{"Ground", false}}) {
        GameObject* stopper = inactive("Stopper", {-4, 0.5f, 0}, c.tag);
        box(stopper, {1, 3, 3}, false);
        stopper->setActive(true);

        GameObject* o = inactive("Roller", {0, 0.5f, 0});
        box(o, {0.8f, 0.8f, 0.8f}, true);
        auto* roller = o->addComponent<Spikers>();
        roller->pivotTransform = &o->transform();
        roller->speed = 6;
        roller->bonusRandomSpeed = 3;
        o->setActive(true);
        // Read after activation, when the random bonus of 0 to 3 has been added to the base speed
        // of 6.
        float drawn = roller->speed;
        EXPECT_GE(drawn, 6.f);
        EXPECT_LE(drawn, 9.f);

        float lowest = 0;
        bool jumpedBack = false;
        float last = 0;
        // 90 steps are 1.5 s, enough for the slowest roller to cover 6 * 1.5 = 9 units, beyond the
        // -8 expected when nothing stops it.
        for (int i = 0; i < 90; ++i) {
            step();
            float x = o->transform().position().x;
            lowest = std::min(lowest, x);
            // Rolling lowers x, by at most 9 / 60 = 0.15 in a step, so a rise of more than 1 can
            // only be the return to the start.
            if (x > last + 1) jumpedBack = true;
            last = x;
        }
        EXPECT_EQ(jumpedBack, c.resets) << c.tag;
        if (c.resets) {
            EXPECT_GT(lowest, -4.f) << c.tag << ": it never passes what it meets";
            EXPECT_EQ(roller->speed, drawn) << "the speed is drawn once";
            EXPECT_EQ(roller->posSpikes, (Vec3{0, 0.5f, 0}));
        } else {
            EXPECT_LT(lowest, -8.f) << c.tag;
        }
        world.destroy(o);
        world.destroy(stopper);
        // Lets the destroyed pair leave the world before the next case puts its own at the same
        // places.
        step();
    }
}

TEST_F(LevelWorld, RearmingTrapHitsAPlayerWhoStaysInsideOncePerPeriod) {
    GameObject* trap = inactive("Spikes", {0, 1, 0}, "Obstacle");
    BoxCollider* harm = box(trap, {2, 2, 2}, true);
    auto* rearm = trap->addComponent<ObjectEnableCollider>();
    rearm->colliderObject = {harm};
    trap->setActive(true);
    // The test does not set this period; it relies on the default of half a second.
    EXPECT_FLOAT_EQ(rearm->timeReserEnableCollider, 0.5f);

    CharacterController* body = player({4, 0, 0});
    auto* probe = body->gameObject().addComponent<EntryProbe>();
    probe->tag = "Obstacle";
    body->move({-4, 0, 0});
    // Room for the first touch and four more at about 0.5, 1.0, 1.5 and 2.0 s after it, with 0.05
    // s to spare.
    seconds(2.05f);

    // The first touch, then one each half second while the player stands still inside.
    ASSERT_EQ(probe->entries, 5);
    for (size_t i = 1; i < probe->times.size(); ++i)
        EXPECT_NEAR(probe->times[i] - probe->times[i - 1], 0.5, leveltest::kStep * 1.5) << i;

    // Once the player has left, nothing more.
    body->move({6, 0, 0});
    seconds(1.f);
    EXPECT_EQ(probe->entries, 5);
}

TEST_F(LevelWorld, SawSpikesSpringUpOnceWhenThePlayerStepsOnIt) {
    GameObject* saw = inactive("Saw", {0, 0.2f, 0});
    box(saw, {2, 1, 2}, true);
    GameObject* spike = world.createObject("Spike", &saw->transform());
    // Half a unit below the saw, which is at 0.2, so the spike starts at a world height of -0.3.
    spike->transform().setLocalPosition({0.5f, -0.5f, 0});
    auto* s = saw->addComponent<Obstacle1_Saw>();
    s->listSpike = {&spike->transform()};
    saw->setActive(true);

    CharacterController* body = player({4, 0, 0});
    body->move({-4, 0, 0});
    seconds(0.2f);
    EXPECT_TRUE(s->isMoveSpike);
    // The spike has risen by 1.5, from -0.3 to 1.2.
    EXPECT_NEAR(spike->transform().position().y, 1.2f, 1e-4f);

    // Lowered by hand, it stays down at later touches: the spikes spring once.
    spike->transform().setPosition({0.5f, -0.3f, 0});
    body->move({4, 0, 0});
    // The steps outside let the contact end; moving out and back without them would not count as a
    // new touch.
    step(2);
    body->move({-4, 0, 0});
    seconds(0.2f);
    EXPECT_NEAR(spike->transform().position().y, -0.3f, 1e-4f);
}

TEST_F(LevelWorld, SlidingSawSpinsAndOnlyMovesWhenMoving) {
    for (bool moving : {false, true}) {
        GameObject* o = inactive("Saw", {1, 0.5f, 2});
        auto* saw = o->addComponent<Obstacle5_Saw_Horizontal_Movement>();
        saw->moving = moving;
        saw->moveFromLeft = true;
        saw->movementRange = 3;
        saw->timeMove = 1;
        o->setActive(true);

        seconds(0.1f);
        // 500 degrees a second about its own z: 50 degrees after a tenth of a second.
        EXPECT_NEAR(angleGap(o->transform().eulerAngles().z, 50), 0, 1.f) << moving;
        // At 1.25 s the saw should be at the far end, its start at 1 plus the range of 3.
        seconds(1.15f);  // past the pause and the first leg
        EXPECT_NEAR(o->transform().position().x, moving ? 4.f : 1.f, 0.05f) << moving;
        // At 2.5 s it should be home again; the saw that does not move has stayed at 1 throughout,
        // although it spins.
        seconds(1.25f);  // and back
        EXPECT_NEAR(o->transform().position().x, 1.f, 0.05f) << moving;
        EXPECT_EQ(o->transform().position().z, 2.f);
        world.destroy(o);
    }
}

TEST_F(LevelWorld, SpikePitSlidesLeftFirstThenRightWithoutEnd) {
    GameObject* o = inactive("Pit", {});
    GameObject* plate = world.createObject("Plate", &o->transform());
    auto* pit = o->addComponent<Obstacle13_SpikePit>();
    pit->objMovement = &plate->transform();
    pit->movingTime = 0.5f;
    pit->movementRange = 2;
    pit->timeDelayChange = 0.5f;
    o->setActive(true);

    // One second holds a 0.5 s wait and a 0.5 s slide, so the samples fall at the ends of the
    // slides.
    for (float expected : {-2.f, 0.f, -2.f}) {
        seconds(1.f);
        EXPECT_NEAR(plate->transform().position().x, expected, 0.02f);
    }
}

// A warning belongs to the next strike and ends when that strike comes. At t = 1.2 the next one is
// at 1.8, whose window opens at 1.3, so nothing shows yet. At 12.55 the strike due is 0.6 + 10 *
// 1.2 = 12.6.
TEST(TrapWarningTiming, WarnsOnlyInTheLastSecondsBeforeEachStrike) {
    struct Case {
        float t, first, period;
        bool warns;
    };
    // Strikes at 0.6, 1.8, 3.0, ... (a plate that waits 0.6 s and slides for 0.6 s); warns 0.5 s ahead.
    for (Case c : {Case{0.0f, 0.6f, 1.2f, false}, Case{0.09f, 0.6f, 1.2f, false}, Case{0.11f, 0.6f, 1.2f, true},
                   Case{0.59f, 0.6f, 1.2f, true}, Case{0.61f, 0.6f, 1.2f, false}, Case{1.2f, 0.6f, 1.2f, false},
                   Case{1.31f, 0.6f, 1.2f, true}, Case{1.79f, 0.6f, 1.2f, true}, Case{1.81f, 0.6f, 1.2f, false},
                   Case{12.55f, 0.6f, 1.2f, true},
                   // One strike only (period 0): after it, never again.
                   Case{0.2f, 0.6f, 0, true}, Case{0.7f, 0.6f, 0, false}, Case{5.5f, 0.6f, 0, false},
                   // No strike at all.
                   Case{0.2f, -1, 1.2f, false}})
        EXPECT_EQ(TrapWarning::Warns(c.t, c.first, c.period, 0.5f), c.warns)
            << "t " << c.t << ", first " << c.first << ", period " << c.period;
}

TEST_F(LevelWorld, SpikePitWarningBlinksBeforeEachSlideAndIsHiddenWhileItSlides) {
    GameObject* o = inactive("Pit", {});
    GameObject* plate = world.createObject("Plate", &o->transform());
    GameObject* marker = world.createObject("Warning", &plate->transform());
    auto* pit = o->addComponent<Obstacle13_SpikePit>();
    pit->objMovement = &plate->transform();
    pit->movingTime = 0.6f;
    pit->movementRange = 2;
    pit->timeDelayChange = 0.6f;
    auto* warning = o->addComponent<TrapWarning>();
    warning->marker = marker;
    warning->warnTime = 0.5f;
    warning->blinkRate = 4;  // on for 0.125 s of every 0.25 s
    o->setActive(true);
    step(1);
    // The test sets no times on the warning beyond its length and blink rate; these come from the
    // pit: the 0.6 s wait, and wait plus slide.
    EXPECT_FLOAT_EQ(warning->firstStrike(), 0.6f);
    EXPECT_FLOAT_EQ(warning->period(), 1.2f);

    // Sampled every frame over two cycles: shown only in the windows before the strikes, and
    // there on and off.
    int shownBefore = 0, shownWhileSliding = 0;
    // 144 frames are 2.4 s, two periods of 1.2 s.
    for (int frame = 0; frame < 144; ++frame) {
        // One step was already taken before the loop, hence the + 1.
        const float t = static_cast<float>(frame + 1) / 60.f;
        // The windows are 0.1 to 0.6 and 1.3 to 1.8, trimmed by 0.02 s at both ends so that a
        // frame on the edge cannot decide the result.
        const bool windowBefore = (t > 0.12f && t < 0.58f) || (t > 1.32f && t < 1.78f);
        const bool sliding = (t > 0.62f && t < 1.18f) || (t > 1.82f && t < 2.38f);
        if (marker->activeSelf() && windowBefore) ++shownBefore;
        if (marker->activeSelf() && sliding) ++shownWhileSliding;
        step(1);
    }
    // The two trimmed windows hold about 55 frames, and a marker lit half the time shows in about
    // 27 of them.
    EXPECT_GT(shownBefore, 20) << "it blinks in each warning window";
    EXPECT_LT(shownBefore, 40) << "and it blinks: it is not lit throughout";
    EXPECT_EQ(shownWhileSliding, 0);
}
