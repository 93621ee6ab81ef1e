#pragma once
// A remote-configuration service for tests that answers every call from a thread of its own, as
// the vendor's library does, and records what it was asked.
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sdk/services/remote_config_service.h"

namespace sdktest {

class FakeRemoteConfig final : public mygame::sdk::RemoteConfigService {
public:
    bool available = true;
    mygame::sdk::FetchStatus fetchAnswer = mygame::sdk::FetchStatus::Success;
    std::map<std::string, std::string> served;  // what a successful fetch brings
    std::map<std::string, std::string> active;  // what getValue answers (the last run's, at first)
    int64_t fetchTimeMs = 1'750'000'000'000;
    std::string token;
    std::vector<int64_t> fetchCacheAges;
    std::function<void(const std::string&)> onMessage;

    FakeRemoteConfig() { current = this; }
    ~FakeRemoteConfig() override {
        join();
        if (current == this) current = nullptr;
    }
    // Waits for every answer given so far.
    void join() {
        std::vector<std::thread> done;
        {
            std::lock_guard lock(mutex_);
            done.swap(threads_);
        }
        for (auto& t : done) t.join();
    }
    bool answering() {
        std::lock_guard lock(mutex_);
        return !threads_.empty();
    }

    void checkDependencies(std::function<void(bool)> answer) override {
        answerOnThread([answer, ok = available] { answer(ok); });
    }
    void fetch(int64_t cacheAgeSeconds, std::function<void(mygame::sdk::FetchStatus)> done) override {
        fetchCacheAges.push_back(cacheAgeSeconds);
        answerOnThread([done, status = fetchAnswer] { done(status); });
    }
    void activate(std::function<void(bool)> done) override {
        active = served;
        answerOnThread([done] { done(true); });
    }
    std::string getValue(const std::string& key) const override {
        auto it = active.find(key);
        return it == active.end() ? std::string() : it->second;
    }
    int64_t lastFetchTimeMs() const override { return fetchTimeMs; }
    void subscribeMessaging(std::function<void(const std::string&)> tokenReceiver,
                            std::function<void(const std::string&)> messageReceiver) override {
        onMessage = std::move(messageReceiver);
        if (!token.empty()) answerOnThread([tokenReceiver, t = token] { tokenReceiver(t); });
    }

private:
    void answerOnThread(std::function<void()> answer) {
        std::lock_guard lock(mutex_);
        threads_.emplace_back(std::move(answer));
    }
    std::mutex mutex_;
    std::vector<std::thread> threads_;
};

}  // namespace sdktest
