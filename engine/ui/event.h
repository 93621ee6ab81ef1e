#pragma once
// A list of listeners called in the order they were added (button clicks, slider changes,
// joystick moves). A listener added or removed while the event runs takes effect next time.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    // Returns a token for `removeListener`.
    uint32_t addListener(Listener fn) {
        listeners_.push_back({nextId_, std::move(fn)});
        return nextId_++;
    }
    void removeListener(uint32_t token) {
        for (size_t i = 0; i < listeners_.size(); ++i)
            if (listeners_[i].id == token) {
                listeners_.erase(listeners_.begin() + static_cast<long>(i));
                return;
            }
    }
    void removeAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void invoke(Args... args) {
        // A copy, since a listener may change the list; small and rare enough not to matter.
        if (listeners_.empty()) return;
        auto snapshot = listeners_;
        for (auto& l : snapshot) l.fn(args...);
    }

private:
    struct Entry {
        uint32_t id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    uint32_t nextId_ = 1;
};

}  // namespace engine
