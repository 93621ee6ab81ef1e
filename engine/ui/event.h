#pragma once
// A list of listeners called in the order they were added (button clicks, slider changes,
// joystick moves). A listener added or removed while the event runs takes effect next time.
// The list is copied when it changes, not when it is called, so events raised every frame
// allocate nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    // Returns a token for `removeListener`.
    uint32_t addListener(Listener fn) {
        auto next = copy();
        next->push_back({nextId_, std::move(fn)});
        listeners_ = std::move(next);
        return nextId_++;
    }
    void removeListener(uint32_t token) {
        if (!listeners_) return;
        for (size_t i = 0; i < listeners_->size(); ++i)
            if ((*listeners_)[i].id == token) {
                auto next = copy();
                next->erase(next->begin() + static_cast<long>(i));
                listeners_ = std::move(next);
                return;
            }
    }
    void removeAllListeners() { listeners_.reset(); }
    size_t listenerCount() const { return listeners_ ? listeners_->size() : 0; }

    void invoke(Args... args) {
        // Holding the list keeps it alive and unchanged while listeners change the event.
        std::shared_ptr<const std::vector<Entry>> running = listeners_;
        if (!running) return;
        for (const Entry& l : *running) l.fn(args...);
    }

private:
    struct Entry {
        uint32_t id;
        Listener fn;
    };
    std::shared_ptr<std::vector<Entry>> copy() const {
        return listeners_ ? std::make_shared<std::vector<Entry>>(*listeners_) : std::make_shared<std::vector<Entry>>();
    }
    std::shared_ptr<const std::vector<Entry>> listeners_;
    uint32_t nextId_ = 1;
};

}  // namespace engine
