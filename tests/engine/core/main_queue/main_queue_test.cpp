/*
 * Exercises a queue that takes actions through post() and runs them when drain(now) is called. The
 * caller passes the time in, so the tests pick clock values and never have to wait. They fix the
 * order of due actions, the moment a delay begins, what nextDue() answers, and what happens when
 * an action posts, drains, throws or is dropped.
 */
#include "engine/core/main_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

TEST(MainQueue, RunsDueActionsInPostOrderAndDelaysCountFromTheFirstDrain) {
    MainQueue q;
    std::string ran;
    q.post([&] { ran += 'a'; });
    q.post([&] { ran += 'b'; }, 1.0);
    q.post([&] { ran += 'c'; });
    q.post([&] { ran += 'd'; }, 0.25);
    // This drain starts both delays: 'd' falls due at 10.25 and 'b' at 11.0, so 'd' runs first
    // although it was posted later.
    q.drain(10.0);
    EXPECT_EQ(ran, "ac");
    q.drain(10.2);
    EXPECT_EQ(ran, "ac");
    q.drain(10.25);
    EXPECT_EQ(ran, "acd");
    EXPECT_EQ(q.size(), 1u);
    q.drain(11.0);
    EXPECT_EQ(ran, "acdb");
    EXPECT_EQ(q.size(), 0u);
}

TEST(MainQueue, NextDueIsTheEarliestDueOrNowWhileAnActionIsUnseen) {
    MainQueue q;
    int ran = 0;
    // An empty queue answers -1.
    EXPECT_EQ(q.nextDue(5.0), -1);
    q.post([&] { ++ran; }, 1.0);
    EXPECT_EQ(q.nextDue(5.0), 5.0);  // its delay starts at the drain that first sees it
    q.drain(5.0);
    EXPECT_EQ(q.nextDue(5.5), 6.0);
    q.post([&] { ++ran; }, 0.25);
    EXPECT_EQ(q.nextDue(5.5), 5.5);
    q.drain(5.5);
    // The second action was first seen at 5.5, so it is due at 5.75, ahead of the first one at
    // 6.0.
    EXPECT_EQ(q.nextDue(5.5), 5.75);
    q.drain(5.75);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(q.nextDue(5.8), 6.0);
    q.drain(6.0);
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(q.nextDue(6.0), -1);
}

TEST(MainQueue, AnActionThatPostsOrDrainsAgainRunsItsPostAtTheNextDrain) {
    MainQueue q;
    int runs = 0;
    // The lambda refers to this variable, so the variable must live as long as queued copies of it
    // may still run.
    std::function<void()> again = [&] {
        ++runs;
        q.drain(0);  // re-entrant drain must not run anything twice
        if (runs < 3) q.post(again);
    };
    q.post(again);
    q.drain(0);
    EXPECT_EQ(runs, 1);
    q.drain(0);
    q.drain(0);
    EXPECT_EQ(runs, 3);
    q.drain(0);
    EXPECT_EQ(runs, 3);
}

TEST(MainQueue, ActionsAfterOneThatThrowsStayQueuedInOrder) {
    MainQueue q;
    std::string ran;
    q.post([&] { ran += 'a'; });
    q.post([] { throw std::runtime_error("boom"); });
    q.post([&] { ran += 'b'; });
    q.post([&] { ran += 'c'; });
    EXPECT_THROW(q.drain(0), std::runtime_error);
    EXPECT_EQ(ran, "a");
    // The action that threw has left the queue too; only 'b' and 'c' remain.
    EXPECT_EQ(q.size(), 2u);
    q.drain(0);
    EXPECT_EQ(ran, "abc");
}

TEST(MainQueue, ClearDropsEverythingAndAClearedActionMayPostFromItsDestructor) {
    MainQueue q;
    bool ran = false;
    struct PostsOnDestroy {
        MainQueue* q;
        bool* ran;
        // Copies the pointer into the action, since the object itself is gone by the time the
        // action runs.
        ~PostsOnDestroy() { q->post([r = ran] { *r = true; }); }
    };
    // The temporary copied into the shared object posts as well when it dies, so the queue already
    // holds one action here; clear() drops that one along with the delayed one.
    auto holder = std::make_shared<PostsOnDestroy>(PostsOnDestroy{&q, &ran});
    q.post([holder] {}, 5);
    // Leaves the queued lambda as the last owner, so clear() is what runs the destructor.
    holder.reset();
    q.clear();  // would deadlock if the captured destructor ran under the lock
    EXPECT_EQ(q.size(), 1u);
    q.drain(0);
    EXPECT_TRUE(ran);
}

TEST(MainQueue, EightProducersAndTheMainThreadDraining) {
    constexpr int kProducers = 8;
    constexpr int kPerProducer = 5000;
    MainQueue q;
    std::vector<std::vector<int>> seen(kProducers);  // touched only by drained actions
    std::atomic<int> producing{kProducers};
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p)
        producers.emplace_back([&, p] {
            for (int i = 0; i < kPerProducer; ++i) q.post([&seen, p, i] { seen[p].push_back(i); }, (i % 7 == 0) ? 0.001 : 0);
            producing.fetch_sub(1);
        });
    double now = 0;
    // The producer count is read before the size: once it is zero nobody posts any more, so an
    // empty queue is final. Each pass moves the clock on by 0.001, which lets the delayed actions
    // come due.
    while (producing.load() > 0 || q.size() > 0) {
        now += 0.001;
        q.drain(now);
    }
    for (std::thread& t : producers) t.join();
    for (int p = 0; p < kProducers; ++p) {
        ASSERT_EQ(seen[p].size(), static_cast<size_t>(kPerProducer)) << "producer " << p;
        // Undelayed actions of one producer run in the order it posted them.
        int last = -1;
        for (int i : seen[p])
            if (i % 7 != 0) {
                EXPECT_LT(last, i);
                last = i;
            }
    }
}

}  // namespace
}  // namespace engine
