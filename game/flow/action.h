#pragma once
// A multicast notification: handlers subscribe and get a token to unsubscribe with. Raising
// calls the handlers subscribed at that moment, in subscription order, so a handler may
// subscribe or unsubscribe others while it runs. Main thread only.
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class Action {
public:
    using Handler = std::function<void(Args...)>;

    int subscribe(Handler handler) {
        handlers_.emplace_back(++lastToken_, std::move(handler));
        return lastToken_;
    }
    void unsubscribe(int token) {
        std::erase_if(handlers_, [token](const auto& h) { return h.first == token; });
    }
    void operator()(Args... args) const {
        auto snapshot = handlers_;
        for (const auto& h : snapshot) h.second(args...);
    }
    size_t size() const { return handlers_.size(); }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int lastToken_ = 0;
};
