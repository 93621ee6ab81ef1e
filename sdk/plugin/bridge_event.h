#pragma once
// An event with handlers that may be subscribed and unsubscribed from any thread while another
// thread raises it. The handler list is immutable: a change builds a new list and swaps it in
// with a compare-and-swap, retrying when another change won the race, so no handler is lost.
// Replaced lists stay linked behind the current one until the event goes, so a raise that still
// reads an old list never reads freed memory (subscriptions change a handful of times per run).
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace mygame::plugin::Android {

template <class... Args>
class BridgeEvent {
public:
    using Handler = std::function<void(const Args&...)>;
    using Token = uint64_t;

    BridgeEvent() : head_(new List{}) {}
    ~BridgeEvent() {
        for (const List* l = head_.load(); l;) {
            const List* older = l->older;
            delete l;
            l = older;
        }
    }
    BridgeEvent(const BridgeEvent&) = delete;
    BridgeEvent& operator=(const BridgeEvent&) = delete;

    // Returns the token that unsubscribes this handler.
    Token subscribe(Handler handler) {
        const Token token = nextToken_.fetch_add(1) + 1;
        swapIn([&](const List& old, List& next) {
            next.entries = old.entries;
            next.entries.push_back({token, handler});
        });
        return token;
    }
    void unsubscribe(Token token) {
        swapIn([&](const List& old, List& next) {
            for (const Entry& e : old.entries)
                if (e.token != token) next.entries.push_back(e);
        });
    }
    bool hasSubscribers() const { return !head_.load(std::memory_order_acquire)->entries.empty(); }
    size_t subscriberCount() const { return head_.load(std::memory_order_acquire)->entries.size(); }
    // Calls every handler subscribed now, in subscription order.
    void raise(const Args&... args) const {
        const List* list = head_.load(std::memory_order_acquire);
        for (const Entry& e : list->entries) e.handler(args...);
    }

private:
    struct Entry {
        Token token;
        Handler handler;
    };
    struct List {
        std::vector<Entry> entries;
        const List* older = nullptr;
    };

    template <class Build>
    void swapIn(Build build) {
        const List* old = head_.load(std::memory_order_acquire);
        auto next = std::make_unique<List>();
        for (;;) {
            next->entries.clear();
            build(*old, *next);
            next->older = old;
            if (head_.compare_exchange_weak(old, next.get(), std::memory_order_acq_rel, std::memory_order_acquire)) break;
        }
        next.release();
    }

    std::atomic<const List*> head_;
    std::atomic<Token> nextToken_{0};
};

}  // namespace mygame::plugin::Android
