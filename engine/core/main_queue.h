#pragma once
// A queue of actions that any thread may add to and the main thread runs. Items are taken out
// under the queue's own lock and run after it is released, so an action may post again (it runs
// at a later drain, never in the drain that is running).
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainQueue {
public:
    // Runs `action` on the main thread at the first drain at least `delaySeconds` (real time) later.
    void post(std::function<void()> action, double delaySeconds = 0);
    // Runs every due action in the order posted; `nowSeconds` is the real clock of the caller.
    // A delay counts from the first drain that sees the action. A drain called from inside an
    // action does nothing.
    void drain(double nowSeconds);
    size_t size() const;
    // When the next drain has work: the earliest due time of the waiting actions, or
    // `nowSeconds` while one waits that no drain has seen (its delay starts at that drain);
    // -1 when none waits. For loops that step time from event to event.
    double nextDue(double nowSeconds) const;
    void clear();

private:
    struct Item {
        std::function<void()> action;
        double delay;
        double due;       // set at the first drain that sees it
        bool dated;
    };
    mutable std::mutex mutex_;
    std::vector<Item> items_;
    std::vector<Item> running_;  // reused between drains; main thread only
    bool draining_ = false;      // main thread only
};

}  // namespace engine
