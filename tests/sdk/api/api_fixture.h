#pragma once
// The API client against a real liftshot-api: an in-memory store, a test clock and device, a
// data folder of its own for log.dat and the caches, and a world whose "SDK" object carries
// ApiManager. launch() is one run of the program; calling it again is a restart.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/folders.h"
#include "engine/storage/store.h"
#include "sdk/api/api_manager.h"
#include "sdk/api/api_settings.h"
#include "sdk/api/log_event_api.h"
#include "tests/sdk/support/sdk_fixture.h"
#include "tests/support/api_server_process.h"

namespace apitest {

// "p7" for ("p", 7). Built by appending: GCC 12 warns falsely (-Wrestrict) on "p" + to_string(7).
inline std::string numbered(const char* prefix, long long n) {
    std::string text = prefix;
    text += std::to_string(n);
    return text;
}

class ApiFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;

    sdktest::TestClock clock;
    sdktest::TestDevice device;
    engine::log::Capture logs;
    TempDir data{"api-client"};
    TempDir serverDir{"api-server"};
    ApiServerProcess server{serverDir.path().string()};
    std::unique_ptr<engine::World> world;
    Myapi::ApiManager* api = nullptr;

    void SetUp() override {
        engine::log::setConsole(false);
        engine::Store::instance().openInMemory();
        mygame::plugin::Android::GameUtil::install(&device);
        mygame::plugin::Android::TimeUtil::install(&clock);
        engine::folders::setDataDir(data.path().string());
        Myapi::ApiSettings& s = Myapi::ApiSettings::current();
        s = Myapi::ApiSettings{};
        s.logPostTimeoutSeconds = 3;
        s.logRetrySeconds = 0.05;
        s.logRetryMaxSeconds = 0.2;
        Myapi::LogEventApi::forget();
    }

    void TearDown() override {
        world.reset();
        Myapi::LogEventApi::forget();
        Myapi::ApiSettings::current() = Myapi::ApiSettings{};
        engine::folders::setDataDir("");
        mygame::plugin::Android::GameUtil::install(nullptr);
        mygame::plugin::Android::TimeUtil::install(nullptr);
    }

    // One run of the program: what the last run left in memory is gone, log.dat stays.
    void launch() {
        world.reset();
        Myapi::LogEventApi::forget();
        world = std::make_unique<engine::World>();
        api = world->createObject("SDK")->addComponent<Myapi::ApiManager>();
        world->frame(kFrame);
    }

    // Points the client at the running server.
    void useServer() { Myapi::ApiSettings::current().apiServer = server.base(); }

    // Runs frames (with a little real time between) until `done` or `seconds` of real time.
    bool runUntil(const std::function<bool()>& done, double seconds = 15) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            world->frame(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    void runFor(double seconds) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        runUntil([&] { return std::chrono::steady_clock::now() > until; }, seconds + 1);
    }

    Myapi::LogEventApi& eventLog() { return Myapi::LogEventApi::Instance(); }
    size_t queued() { return eventLog().listQueueLog.size(); }
    std::string logFile() const { return data.file("log.dat"); }
};

}  // namespace apitest
