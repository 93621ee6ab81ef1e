/*
 * Runs tweens against a real World, frame by frame, and checks the values they write to their
 * targets. Each test starts tweens through the free functions in tween, advances time with the
 * fixture's run or single frames, then reads the target, callback counters or the count of active
 * tweens. Between them the tests cover delays, loops, easing, time scale, killing, destroyed
 * targets and throwing callbacks. Expected values follow from start, end and elapsed time, so run
 * lengths and durations must be changed together.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"
#include "tests/support/frame_step.h"

namespace engine {
namespace {

struct TweenFixture : ::testing::Test {
    World world;
    Transform& make(Vec3 position = {}) {
        GameObject* o = world.createObject("t");
        o->transform().setPosition(position);
        return o->transform();
    }
    // Rounds to the nearest whole number of frames. Plain truncation could lose a frame when the
    // float division lands just below an integer.
    void run(float seconds) {
        int frames = static_cast<int>(seconds / kStep + 0.5f);
        for (int i = 0; i < frames; ++i) world.frame(kStep);
    }
};

// The target is 10 - 82.5 = -72.5 degrees, which reads back as 287.5. With FastBeyond360 the turn
// goes down through 0. The first tween ends at 0.5 + 1 = 1.5 s, and its callback starts a second
// one to 290 that takes 3 / 4.5 = 0.67 s, so both are over within the 3 s run here. The inner
// tween is added while the first is completing.
TEST_F(TweenFixture, SpikeBarrierTurnsBeyond360ThenBouncesBackTheShortWay) {
    Transform& t = make();
    t.setEulerAngles({0, 0, 10});
    const float timer = 3, timeDelay = 0.5f;
    Vec3 e = t.eulerAngles();
    bool bounced = false;
    tween::rotate(t, {e.x, e.y, e.z - 82.5f}, timer / 3, RotateMode::FastBeyond360)
        .setEase(Ease::InSine)
        .setDelay(timeDelay)
        .onComplete([&] {
            Vec3 now = t.eulerAngles();
            EXPECT_NEAR(now.z, 287.5f, 0.01f);
            tween::rotate(t, {now.x, now.y, now.z + 2.5f}, timer / 4.5f).setEase(Ease::OutCubic).onComplete([&] {
                bounced = true;
            });
        });
    run(timeDelay - 0.1f);
    EXPECT_NEAR(t.eulerAngles().z, 10.f, 0.01f) << "still waiting for its delay";
    // Now at 1.0 s, half way through the first turn: InSine gives 0.293, so the angle is about 10
    // - 24.2 = -14.2, read as 345.8.
    run(0.6f);
    float z = t.eulerAngles().z;
    EXPECT_TRUE(z < 10.f || z > 287.5f) << "turns down through 0 to 287.5, not up the long way: " << z;
    run(2.f);
    EXPECT_TRUE(bounced);
    EXPECT_NEAR(t.eulerAngles().z, 290.f, 0.01f);
    EXPECT_EQ(tween::activeCount(), 0);
}

TEST_F(TweenFixture, FastRotationTakesTheShortestWayAcrossZero) {
    Transform& t = make();
    t.setEulerAngles({0, 350, 0});
    tween::rotate(t, {0, 30, 0}, 1.f).setEase(Ease::Linear);
    run(0.25f);
    EXPECT_NEAR(t.eulerAngles().y, 0.f, 0.2f);  // 350 -> 360/0 -> 30: a 40 degree turn
    run(1.f);
    EXPECT_NEAR(t.eulerAngles().y, 30.f, 0.01f);
}

// The delay is waited once, before the first run. After it the scale goes 1 to 0.9 in one second
// and back in the next, so 0.5 s in gives 0.95, 1 s gives 0.9 and 2 s gives 1 again.
TEST_F(TweenFixture, EndlessYoyoScalePulse) {
    Transform& t = make();
    tween::scale(t, 0.9f, 1.f).setDelay(0.9f).setEase(Ease::Linear).setLoops(-1, LoopType::Yoyo);
    run(0.9f + 0.5f);
    EXPECT_NEAR(t.localScale().x, 0.95f, 0.005f);
    run(0.5f);
    EXPECT_NEAR(t.localScale().y, 0.9f, 0.005f);
    run(1.f);
    EXPECT_NEAR(t.localScale().z, 1.f, 0.005f);
    run(20.f);
    EXPECT_EQ(tween::activeCount(), 1);
    float s = t.localScale().x;
    // After many turns the value must still lie between the two ends, and the slack covers float
    // rounding only.
    EXPECT_GE(s, 0.9f - 1e-4f);
    EXPECT_LE(s, 1.f + 1e-4f);
}

TEST_F(TweenFixture, DelayedMoveStandsStillAtTimeScaleZeroUnlessUnscaled) {
    Transform& scaled = make();
    Transform& real = make();
    int scaledDone = 0, realDone = 0;
    tween::move(scaled, {4, 0, 0}, 1.f).setDelay(0.5f).onComplete([&] { ++scaledDone; });
    tween::move(real, {4, 0, 0}, 1.f).setDelay(0.5f).setUnscaled().onComplete([&] { ++realDone; });
    // Set after both tweens are created, so it has to act on tweens already waiting. The scaled
    // one stays in its delay for the full 3 s.
    world.time().timeScale = 0;
    run(3.f);
    EXPECT_EQ(scaled.position().x, 0.f);
    EXPECT_EQ(scaledDone, 0);
    EXPECT_FLOAT_EQ(real.position().x, 4.f);
    EXPECT_EQ(realDone, 1);
    world.time().timeScale = 1;
    // The scaled tween still needs its whole 0.5 s delay plus 1 s of movement; 0.1 s is to spare.
    run(1.6f);
    EXPECT_FLOAT_EQ(scaled.position().x, 4.f);
    EXPECT_EQ(scaledDone, 1);
    EXPECT_EQ(realDone, 1);
}

TEST_F(TweenFixture, StartValueIsReadWhenTheDelayEnds) {
    Transform& t = make();
    int started = 0;
    tween::localMoveX(t, 10, 1.f).setDelay(1.f).setEase(Ease::Linear).onStart([&] { ++started; });
    run(0.5f);
    t.setLocalPosition({6, 2, 3});  // moved by something else while the tween waits
    // 1.5 s have passed, so the tween is 0.5 s into its run: 6 + (10 - 6) * 0.5 = 8. The y and z
    // set from outside must survive, because a single-axis tween may write x alone.
    run(1.f);
    EXPECT_EQ(started, 1);
    EXPECT_NEAR(t.localPosition().x, 8.f, 0.1f);  // half way from 6, not from 0
    EXPECT_FLOAT_EQ(t.localPosition().y, 2.f);
    EXPECT_FLOAT_EQ(t.localPosition().z, 3.f);
}

// Both tweens write to the same vector. If either wrote back a whole position remembered from its
// start, it would undo the other's axis.
TEST_F(TweenFixture, SingleAxesOfOnePositionRunSideBySide) {
    Transform& t = make();
    tween::localMoveX(t, 3, 1.f);
    tween::localMoveZ(t, -2, 0.5f);
    run(1.1f);
    EXPECT_FLOAT_EQ(t.localPosition().x, 3.f);
    EXPECT_FLOAT_EQ(t.localPosition().z, -2.f);
    EXPECT_FLOAT_EQ(t.localPosition().y, 0.f);
}

TEST_F(TweenFixture, KillAllStopsEverythingWithoutCallbacks) {
    Transform& a = make();
    Transform& b = make();
    int calls = 0;
    tween::move(a, {1, 0, 0}, 1.f).onComplete([&] { ++calls; });
    // An endless tween has no natural end, so killAll is what brings the active count to 0 here.
    tween::scale(b, 2.f, 1.f).setLoops(-1).onComplete([&] { ++calls; });
    run(0.5f);
    Vec3 frozen = a.position();
    EXPECT_EQ(tween::killAll(), 2);
    run(2.f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(a.position(), frozen);
    EXPECT_EQ(tween::activeCount(), 0);
}

TEST_F(TweenFixture, KillByTargetCanCompleteFirst) {
    Transform& a = make();
    Transform& b = make();
    int completed = 0;
    Tween ta = tween::move(a, {1, 0, 0}, 1.f).onComplete([&] { ++completed; });
    Tween tb = tween::move(b, {1, 0, 0}, 1.f);
    run(0.2f);
    // Passing true moves the target to its end value and runs the completion callback before the
    // tween goes. The return value counts the tweens ended, and b's tween is not among them.
    EXPECT_EQ(tween::kill(a, true), 1);
    EXPECT_FLOAT_EQ(a.position().x, 1.f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(ta.isActive());
    EXPECT_TRUE(tb.isActive());
    ta.kill();  // a stale handle does nothing
    EXPECT_TRUE(tb.isActive());
}

TEST_F(TweenFixture, DestroyedTargetEndsQuietly) {
    Transform& t = make();
    int calls = 0;
    Tween tw = tween::move(t, {5, 0, 0}, 1.f).onComplete([&] { ++calls; });
    run(0.3f);
    // The tween is 0.3 s into its run here. Its later updates must not touch the destroyed
    // transform, and the completion callback is dropped.
    world.destroy(&t.gameObject());
    run(2.f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(tw.isActive());
    EXPECT_EQ(tween::activeCount(), 0);
}

TEST_F(TweenFixture, CountedLoopsRestartOrRunBack) {
    Transform& restart = make();
    Transform& yoyo = make();
    int done = 0;
    tween::localMoveY(restart, 1, 0.5f).setEase(Ease::Linear).setLoops(3, LoopType::Restart).onComplete([&] { ++done; });
    tween::localMoveY(yoyo, 1, 0.5f).setEase(Ease::Linear).setLoops(2, LoopType::Yoyo).onComplete([&] { ++done; });
    // At 0.75 s both are half way through their second run: the restarting one is climbing from 0
    // again, the yoyo is on its way down from 1, and both read 0.5.
    run(0.75f);
    EXPECT_NEAR(restart.localPosition().y, 0.5f, 0.02f);
    EXPECT_NEAR(yoyo.localPosition().y, 0.5f, 0.02f);
    // At 1.05 s the yoyo's two runs of 0.5 s are over, while the restarting tween has a third run
    // to go, until 1.5 s.
    run(0.3f);
    EXPECT_EQ(done, 1) << "the yoyo is back after two runs";
    EXPECT_FLOAT_EQ(yoyo.localPosition().y, 0.f);
    run(0.5f);
    EXPECT_EQ(done, 2);
    EXPECT_FLOAT_EQ(restart.localPosition().y, 1.f);
}

TEST_F(TweenFixture, CustomCurveShapesTheWay) {
    Transform& t = make();
    // Out to 1 and back to 0 over the tween: it ends where it started.
    Curve there_and_back({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
    tween::localMoveX(t, 2, 1.f).setEase(there_and_back);
    run(0.5f);
    EXPECT_NEAR(t.localPosition().x, 2.f, 0.05f);
    // The final value is the curve's value at 1, which is 0, so the target rests at its start and
    // not at 2.
    run(0.6f);
    EXPECT_NEAR(t.localPosition().x, 0.f, 1e-4f);
}

// Stand-ins for the UI's rect transform and the renderer's camera: anything with the accessors.
struct FakeRect : Component {
    Vec2 pos{5, -42};
    Vec2 anchoredPosition() const { return pos; }
    void setAnchoredPosition(Vec2 p) { pos = p; }
};
struct FakeCamera : Component {
    float fov = 60;
    float fieldOfView() const { return fov; }
    void setFieldOfView(float f) { fov = f; }
};

TEST_F(TweenFixture, AnchoredPositionAndFieldOfViewThroughAccessors) {
    GameObject* o = world.createObject("ui");
    auto* rect = o->addComponent<FakeRect>();
    auto* cam = o->addComponent<FakeCamera>();
    tween::anchorPosY(*rect, -60, 0.5f).setEase(Ease::Linear).setLoops(-1, LoopType::Yoyo);
    tween::fieldOfView(*cam, 75, 1.f);
    // The anchored y needs 0.5 s for the way from -42 to -60 and the same again to return, while x
    // keeps its 5.
    run(0.5f);
    EXPECT_NEAR(rect->pos.y, -60.f, 0.01f);
    EXPECT_FLOAT_EQ(rect->pos.x, 5.f);
    run(0.5f);
    EXPECT_NEAR(rect->pos.y, -42.f, 0.01f);
    EXPECT_FLOAT_EQ(cam->fov, 75.f);
    world.destroy(cam);
    run(0.1f);
    // The rect's endless tween outlives the removal of another component on the same object, so
    // there is still one to kill.
    EXPECT_EQ(tween::kill(*rect), 1);
}

TEST_F(TweenFixture, ShakeStaysWithinStrengthAndComesHome) {
    Transform& t = make({1, 2, 3});
    float furthest = 0;
    tween::shakePosition(t, 0.5f, 0.5f, 10, 90, false);
    // Steps single frames to measure the distance after each one, since the largest swing may fall
    // on any of them.
    for (int i = 0; i < 20; ++i) {
        world.frame(kStep);
        furthest = std::max(furthest, Vec3::distance(t.position(), {1, 2, 3}));
    }
    EXPECT_GT(furthest, 0.1f);
    EXPECT_LE(furthest, 0.5f + 1e-4f);
    // Longer than what is left of the 0.5 s shake. The comparison is exact, so the start position
    // has to be put back without leftover rounding.
    run(0.5f);
    EXPECT_EQ(t.position(), (Vec3{1, 2, 3}));
    EXPECT_EQ(tween::activeCount(), 0);
}

TEST_F(TweenFixture, FailingCallbackIsLoggedAndTheRestRun) {
    log::Capture capture;
    Transform& a = make();
    Transform& b = make();
    // This tween ends first, while the other is still moving, so b arriving shows that the
    // exception did not stop the updates.
    tween::move(a, {1, 0, 0}, 0.1f).onComplete([] { throw std::runtime_error("boom"); });
    tween::move(b, {1, 0, 0}, 0.2f);
    run(0.3f);
    EXPECT_TRUE(capture.contains("tween completion callback failed: boom"));
    EXPECT_FLOAT_EQ(b.position().x, 1.f);
}

}  // namespace
}  // namespace engine
