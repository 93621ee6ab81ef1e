/*
 * Drives coroutines owned by a component through World::frame in fixed steps and checks when they
 * resume, using a tick count and a list of marks. Starting a routine runs it at once up to its
 * first wait, and later progress comes from frame calls. The expected 30 frames for 0.5 seconds
 * put a step at about a sixtieth of a second.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "tests/support/frame_step.h"

using namespace engine;

namespace {
struct Counter : Component {
    int ticks = 0;
    std::vector<std::string> marks;

    Co GameWait(float s) {
        co_await wait(s);
        marks.push_back("game");
    }
    Co RealWait(float s) {
        co_await waitReal(s);
        marks.push_back("real");
    }
    Co EveryFrame() {
        for (;;) {
            ++ticks;
            co_await nextFrame();
        }
    }
    Co Inner() {
        marks.push_back("inner-start");
        co_await wait(0.1f);
        marks.push_back("inner-end");
    }
    Co Outer() {
        marks.push_back("outer-start");
        co_await Inner();
        marks.push_back("outer-end");
    }
};

// Returns how many frames had run when done first held, counting from 1, or -1 if it still fails
// after limit frames. The condition is not tested before the first frame.
int framesUntil(World& w, const std::function<bool()>& done, int limit = 1000) {
    for (int i = 1; i <= limit; ++i) {
        w.frame(kStep);
        if (done()) return i;
    }
    return -1;
}
}  // namespace

TEST(Coroutine, GameWaitsStandStillAtTimeScaleZeroAndRealWaitsDoNot) {
    World w;
    auto* c = w.createObject()->addComponent<Counter>();
    w.time().timeScale = 0;
    c->startCoroutine(c->GameWait(0.5f));
    c->startCoroutine(c->RealWait(0.5f));
    for (int i = 0; i < 120; ++i) w.frame(kStep);
    EXPECT_EQ(c->marks, std::vector<std::string>{"real"});
    w.time().timeScale = 1;
    // The 120 frames at scale zero took nothing off the game wait, so it still needs its full 0.5
    // seconds.
    EXPECT_EQ(framesUntil(w, [&] { return c->marks.size() == 2; }), 30);
}

TEST(Coroutine, HalfTimeScaleDoublesAGameWait) {
    World w;
    auto* c = w.createObject()->addComponent<Counter>();
    w.time().timeScale = 0.5f;
    c->startCoroutine(c->GameWait(0.5f));
    c->startCoroutine(c->RealWait(0.5f));
    EXPECT_EQ(framesUntil(w, [&] { return c->marks.size() == 1; }), 30);
    EXPECT_EQ(c->marks.front(), "real");
    // After 30 frames at half scale the game wait has used 0.25 of its 0.5 seconds, which leaves
    // 30 more.
    EXPECT_EQ(framesUntil(w, [&] { return c->marks.size() == 2; }), 30);
}

TEST(Coroutine, StartRunsToTheFirstWaitAndNestedRoutinesFinishFirst) {
    World w;
    auto* c = w.createObject()->addComponent<Counter>();
    c->startCoroutine(c->Outer());
    EXPECT_EQ(c->marks, (std::vector<std::string>{"outer-start", "inner-start"}));
    EXPECT_EQ(framesUntil(w, [&] { return c->marks.size() == 4; }), 6);
    EXPECT_EQ(c->marks, (std::vector<std::string>{"outer-start", "inner-start", "inner-end", "outer-end"}));
}

TEST(Coroutine, StopByHandleDeactivationAndDestruction) {
    World w;
    GameObject* o = w.createObject();
    auto* c = o->addComponent<Counter>();
    CoroutineHandle h = c->startCoroutine(c->EveryFrame());
    EXPECT_EQ(c->ticks, 1);
    w.frame(kStep);
    w.frame(kStep);
    EXPECT_EQ(c->ticks, 3);
    c->stopCoroutine(h);
    w.frame(kStep);
    EXPECT_EQ(c->ticks, 3);

    c->startCoroutine(c->EveryFrame());
    c->startCoroutine(c->Outer());
    o->setActive(false);  // ends every routine of the object
    o->setActive(true);
    for (int i = 0; i < 20; ++i) w.frame(kStep);
    // Three ticks from before plus one from the restart, which ran up to its first nextFrame
    // before the object went inactive.
    EXPECT_EQ(c->ticks, 4);
    // Twenty frames outlast Inner's 0.1-second wait, so the missing inner-end shows that the
    // nested routine ended too.
    EXPECT_EQ(c->marks, (std::vector<std::string>{"outer-start", "inner-start"}));

    c->startCoroutine(c->EveryFrame());
    w.destroy(o);
    w.frame(kStep);
    w.frame(kStep);  // no resume of a destroyed owner's routine (would crash under sanitizers)
}

TEST(Coroutine, WaitUntilAndStartingOnAnInactiveObject) {
    World w;
    GameObject* o = w.createObject();
    auto* c = o->addComponent<Counter>();
    bool ready = false;
    // A coroutine lambda reaches its captures through the closure object, so the closure is kept
    // in a variable that outlives the routine's last resume.
    auto routine = [&]() -> Co {
        co_await waitUntil([&] { return ready; });
        c->marks.push_back("ready");
    };
    c->startCoroutine(routine());
    for (int i = 0; i < 5; ++i) w.frame(kStep);
    EXPECT_TRUE(c->marks.empty());
    ready = true;
    w.frame(kStep);
    EXPECT_EQ(c->marks, std::vector<std::string>{"ready"});

    o->setActive(false);
    EXPECT_FALSE(c->startCoroutine(c->EveryFrame()));
    // Calling EveryFrame only creates the routine; its body would first run in startCoroutine,
    // which refused.
    EXPECT_EQ(c->ticks, 0);
}
