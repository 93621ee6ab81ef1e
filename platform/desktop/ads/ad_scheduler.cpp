/*
 * Runs tasks in order of due time under one of three clocks. Real and Simulated use a worker
 * thread, while Stepped runs tasks on the thread that calls advance or settle. Simulated time
 * moves only through advance, and its worker takes tasks only while advance or settle is in
 * progress. The mutex is released around each task, so a task may schedule others or read the
 * time.
 */
#include "platform/desktop/ads/ad_scheduler.h"

#include <chrono>

namespace platform::desktop {
namespace {

int64_t steadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

AdScheduler::AdScheduler(Clock clock) : clock_(clock), startSteadyMs_(steadyMs()) {
    if (clock_ != Clock::Stepped) worker_ = std::thread([this] { run(); });
}

// A task already running is finished before the join returns; tasks still waiting are dropped.
AdScheduler::~AdScheduler() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

int64_t AdScheduler::nowMs() const {
    if (clock_ == Clock::Real) return steadyMs() - startSteadyMs_;
    std::lock_guard lock(mutex_);
    return simulatedMs_;
}

void AdScheduler::at(int64_t dueMs, std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        // The sequence number breaks ties, so two tasks due at 500 run in the order they were
        // added.
        tasks_.emplace(std::make_pair(dueMs, nextSeq_++), std::move(task));
    }
    wake_.notify_all();
}

// The caller must hold mutex_.
bool AdScheduler::dueLocked() const {
    if (tasks_.empty() || (clock_ == Clock::Simulated && !stepping_)) return false;
    int64_t now = clock_ == Clock::Real ? steadyMs() - startSteadyMs_ : simulatedMs_;
    return tasks_.begin()->first.first <= now;
}

void AdScheduler::run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        if (!dueLocked()) {
            settled_.notify_all();
            if (clock_ == Clock::Real && !tasks_.empty()) {
                auto wait = std::chrono::milliseconds(tasks_.begin()->first.first - (steadyMs() - startSteadyMs_));
                wake_.wait_for(lock, wait);
            } else {
                wake_.wait(lock);
            }
            continue;
        }
        auto node = tasks_.extract(tasks_.begin());
        // The task has left the map but is not finished; this flag keeps advance and settle
        // waiting for it.
        running_ = true;
        lock.unlock();
        node.mapped()();
        lock.lock();
        running_ = false;
    }
    settled_.notify_all();
}

void AdScheduler::advanceOnCaller(int64_t ms) {
    std::unique_lock lock(mutex_);
    const int64_t target = simulatedMs_ + ms;
    while (!tasks_.empty() && tasks_.begin()->first.first <= target) {
        // The clock stops at each due time: from 100, advancing by 50 with tasks at 120 and 160
        // runs the first at 120, ends at 150 and leaves the second. The max keeps an overdue task
        // from turning time back.
        simulatedMs_ = std::max(simulatedMs_, tasks_.begin()->first.first);
        auto node = tasks_.extract(tasks_.begin());
        lock.unlock();
        node.mapped()();
        lock.lock();
    }
    simulatedMs_ = target;
}

void AdScheduler::advance(int64_t ms) {
    if (clock_ == Clock::Stepped) return advanceOnCaller(ms);
    std::unique_lock lock(mutex_);
    stepping_ = true;
    wake_.notify_all();
    const int64_t target = simulatedMs_ + ms;
    for (;;) {
        // Waiting before each move of the clock lets follow-up tasks be queued in time to count. A
        // task must not call this itself, since running_ stays true until it returns.
        settled_.wait(lock, [&] { return stop_ || (!running_ && !dueLocked()); });
        if (stop_ || tasks_.empty() || tasks_.begin()->first.first > target) break;
        simulatedMs_ = std::max(simulatedMs_, tasks_.begin()->first.first);
        wake_.notify_all();
    }
    simulatedMs_ = target;
    stepping_ = false;
}

// Runs what is already due without moving simulated time.
void AdScheduler::settle() {
    if (clock_ == Clock::Stepped) return advanceOnCaller(0);
    std::unique_lock lock(mutex_);
    stepping_ = true;
    wake_.notify_all();
    settled_.wait(lock, [&] { return stop_ || (!running_ && !dueLocked()); });
    stepping_ = false;
}

size_t AdScheduler::pending() const {
    std::lock_guard lock(mutex_);
    return tasks_.size();
}

// Gives -1 when nothing is waiting; a task in progress is not counted.
int64_t AdScheduler::nextDueMs() const {
    std::lock_guard lock(mutex_);
    return tasks_.empty() ? -1 : tasks_.begin()->first.first;
}

}  // namespace platform::desktop
