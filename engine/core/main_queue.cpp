#include "engine/core/main_queue.h"

#include <utility>

namespace engine {

void MainQueue::post(std::function<void()> action, double delaySeconds) {
    if (!action) return;
    std::lock_guard lock(mutex_);
    items_.push_back(Item{std::move(action), delaySeconds > 0 ? delaySeconds : 0, 0, false});
}

void MainQueue::drain(double nowSeconds) {
    if (draining_) return;
    {
        std::lock_guard lock(mutex_);
        // Due items move to `running_` in the order posted; the rest keep their order.
        size_t kept = 0;
        for (size_t i = 0; i < items_.size(); ++i) {
            Item& item = items_[i];
            if (!item.dated) {
                item.due = nowSeconds + item.delay;
                item.dated = true;
            }
            if (item.due <= nowSeconds)
                running_.push_back(std::move(item));
            else if (kept++ != i)
                items_[kept - 1] = std::move(item);
        }
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(kept), items_.end());
    }
    // Run without the lock so that an action may post again (it runs at a later drain).
    // If an action throws, the ones after it go back to the front of the queue, so none is lost.
    size_t next = 0;
    struct Requeue {
        MainQueue& queue;
        size_t& next;
        ~Requeue() {
            std::vector<Item>& run = queue.running_;
            if (next < run.size()) {
                std::lock_guard lock(queue.mutex_);
                queue.items_.insert(queue.items_.begin(), std::make_move_iterator(run.begin() + static_cast<std::ptrdiff_t>(next)),
                                    std::make_move_iterator(run.end()));
            }
            run.clear();
            queue.draining_ = false;
        }
    } requeue{*this, next};
    draining_ = true;
    while (next < running_.size()) {
        std::function<void()> action = std::move(running_[next].action);
        ++next;
        action();
    }
}

size_t MainQueue::size() const {
    std::lock_guard lock(mutex_);
    return items_.size();
}

double MainQueue::nextDue(double nowSeconds) const {
    std::lock_guard lock(mutex_);
    double earliest = -1;
    for (const Item& item : items_) {
        const double due = item.dated ? item.due : nowSeconds;
        if (earliest < 0 || due < earliest) earliest = due;
    }
    return earliest;
}

void MainQueue::clear() {
    std::vector<Item> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(items_);
    }
    // Destroyed outside the lock: a captured object's destructor may post.
}

}  // namespace engine
