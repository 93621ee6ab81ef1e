#pragma once
// The test network's own thread: tasks run there in the order of their due time (then of
// scheduling). The clock is either real (steady, ms since creation) or simulated, moved only by
// advance(), so that soaks of thousands of ads run in moments and the same way every time. On
// the simulated clock tasks run only inside advance() and settle(), even those due when they
// are scheduled: what they post reaches the main thread at the same point of its frames
// whatever the threads' timing (a recorded run replays exactly).
// A stepped clock is simulated too, but has no thread: advance() runs the due tasks on the
// caller's thread, for runs of many simulated days where a hand-over per event would cost
// more than the ads themselves (the network's events still reach the SDK through its queues).
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace platform::desktop {

class AdScheduler {
public:
    enum class Clock { Real, Simulated, Stepped };

    explicit AdScheduler(Clock clock);
    ~AdScheduler();
    AdScheduler(const AdScheduler&) = delete;
    AdScheduler& operator=(const AdScheduler&) = delete;

    Clock clock() const { return clock_; }
    int64_t nowMs() const;

    // Thread-safe; a task may schedule more.
    void at(int64_t dueMs, std::function<void()> task);
    void after(int64_t delayMs, std::function<void()> task) { at(nowMs() + delayMs, std::move(task)); }

    // Simulated and stepped clocks: moves time forward by `ms`, stopping at every due task on
    // the way, and returns once every task due by then has run.
    void advance(int64_t ms);
    // Returns once no task that is due now is waiting or running.
    void settle();
    size_t pending() const;
    // Due time of the earliest waiting task; -1 when none waits.
    int64_t nextDueMs() const;

private:
    void run();
    void advanceOnCaller(int64_t ms);
    bool dueLocked() const;

    const Clock clock_;
    const int64_t startSteadyMs_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;     // the worker: new task, clock moved, stop
    std::condition_variable settled_;  // waiters of settle()
    std::multimap<std::pair<int64_t, uint64_t>, std::function<void()>> tasks_;
    uint64_t nextSeq_ = 0;
    int64_t simulatedMs_ = 0;
    bool running_ = false;  // the worker is inside a task
    bool stepping_ = false;  // simulated clock: inside advance() or settle(), due tasks may run
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace platform::desktop
