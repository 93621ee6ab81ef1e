// Networks call back on their own threads, many at once; the orchestrator only sees them on the
// main thread, through the deferred queue. Run under ThreadSanitizer.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "tests/sdk/support/sdk_fixture.h"

using namespace mygame::sdk;
using sdktest::StateLog;

namespace {

// Answers every load and show event from a thread of its own, after a short random pause.
class ThreadedAdapter : public sdktest::TestAdapter {
public:
    bool fills = false;  // set before the scene starts; read by the network threads

    ~ThreadedAdapter() override {
        for (auto& t : threads_) t.join();
    }
    void loadFull(bool, AdCallBack cb) override {
        ++fullLoads;
        fromNetwork(std::move(cb), fills ? AD_State::AD_LOAD_OK : AD_State::AD_LOAD_FAIL, [this] { isFullLoaded = fills; });
    }
    void loadGift(AdCallBack cb) override {
        ++giftLoads;
        fromNetwork(std::move(cb), fills ? AD_State::AD_LOAD_OK : AD_State::AD_LOAD_FAIL, [this] { isGiftLoaded = fills; });
    }
    bool showGift(AdCallBack cb) override {
        if (!isGiftLoaded) return false;
        ++giftShows;
        isGiftLoaded = false;
        threads_.emplace_back([cb] {
            for (AD_State s : {AD_State::AD_SHOW, AD_State::AD_REWARD_OK, AD_State::AD_CLOSE})
                AdsProcessCB::Enqueue([cb, s] { cb(s); });
        });
        return true;
    }

private:
    // The network thread only queues; the adapter's state changes on the main thread.
    void fromNetwork(AdCallBack cb, AD_State state, std::function<void()> onMain) {
        unsigned seed = static_cast<unsigned>(threads_.size() * 7919 + adsType);
        threads_.emplace_back([cb = std::move(cb), state, onMain = std::move(onMain), seed] {
            std::this_thread::sleep_for(std::chrono::microseconds(std::minstd_rand(seed)() % 200));
            AdsProcessCB::Enqueue([cb, state, onMain] {
                onMain();
                if (cb) cb(state);
            });
        });
    }
    std::vector<std::thread> threads_;
};

class NetworkThreads : public sdktest::SdkFixture {
protected:
    // Network threads may be slow to run on a busy machine: wait on the outcome, not on a
    // number of frames, with a deadline far beyond what a sound run needs.
    template <class Done>
    void pumpUntil(Done done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            pump();
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }
};

TEST_F(NetworkThreads, BurstsOfCallbacksReachTheCallerOnceEach) {
    build<ThreadedAdapter>({0, 1, 2, 3, 6, 7, 10, 11});
    static_cast<ThreadedAdapter&>(adapter(11)).fills = true;
    setOrders({3, 6, 1}, {2, 7, 11}, {6, 3}, {11});
    int heard = 0;
    for (int round = 0; round < 40; ++round) {
        StateLog full, gift;
        ads->loadFull4ThisTurn(false, 20, false, full.callback());
        ads->loadGift4ThisTurn(20, gift.callback());
        // Meanwhile other threads flood the queue with unrelated work.
        std::vector<std::thread> flood;
        std::atomic<int> ran{0};
        for (int t = 0; t < 4; ++t)
            flood.emplace_back([&ran] {
                for (int i = 0; i < 50; ++i) AdsProcessCB::Enqueue([&ran] { ++ran; });
            });
        pumpUntil([&] { return !full.states.empty() && !gift.states.empty() && ran >= 200; });
        for (auto& t : flood) t.join();
        while (ran < 200) pump();
        ASSERT_EQ(full.states, std::vector<AD_State>{AD_State::AD_LOAD_OK});
        ASSERT_EQ(gift.states, std::vector<AD_State>{AD_State::AD_LOAD_OK});
        heard += 2;
        adapter(11).clearCurrFull();
        adapter(11).clearCurrGift();
    }
    EXPECT_EQ(heard, 80);
}

TEST_F(NetworkThreads, RewardedShowEventsFromAnotherThreadArriveInOrder) {
    build<ThreadedAdapter>({3});
    setOrders({3}, {}, {3}, {});
    static_cast<ThreadedAdapter&>(adapter(3)).fills = true;
    StateLog loaded;
    ads->loadGift4ThisTurn(5, loaded.callback());
    pumpUntil([&] { return !loaded.states.empty(); });
    ASSERT_EQ(loaded.states, std::vector<AD_State>{AD_State::AD_LOAD_OK});
    StateLog show;
    ASSERT_EQ(ads->showGift(5, "clickcontinue", show.callback()), 0);
    pumpUntil([&] { return show.states.size() >= 3; });
    EXPECT_EQ(show.states, (std::vector<AD_State>{AD_State::AD_SHOW, AD_State::AD_REWARD_OK, AD_State::AD_CLOSE}));
    EXPECT_FALSE(ads->isAdsShowing());
}

}  // namespace
