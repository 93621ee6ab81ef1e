// The ads orchestrator with the API client: shows logged to the log server, and the paid timed
// removal judged against the API server's time.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "sdk/api/api_manager.h"
#include "sdk/api/api_settings.h"
#include "sdk/api/log_event_api.h"
#include "tests/sdk/support/sdk_fixture.h"
#include "tests/support/api_server_process.h"

using namespace mygame::sdk;

namespace {

class OrchestratorWithApi : public sdktest::SdkFixture {
protected:
    apitest::TempDir data{"ads-api-client"};
    apitest::TempDir serverDir{"ads-api-server"};
    apitest::ApiServerProcess server{serverDir.path().string()};

    void SetUp() override {
        SdkFixture::SetUp();
        engine::folders::setDataDir(data.path().string());
        Myapi::ApiSettings::current() = Myapi::ApiSettings{};
        Myapi::ApiSettings::current().logRetrySeconds = 0.05;
        Myapi::LogEventApi::forget();
        beforeWake = [](engine::GameObject& sdk) { sdk.addComponent<Myapi::ApiManager>(); };
    }
    void TearDown() override {
        SdkFixture::TearDown();
        Myapi::LogEventApi::forget();
        Myapi::ApiSettings::current() = Myapi::ApiSettings{};
        engine::folders::setDataDir("");
    }
    void startServer() {
        server.start();
        Myapi::ApiSettings::current().apiServer = server.base();
    }
    // Frames with real time between them, for answers from the network; the device clock stands.
    bool waitFor(const std::function<bool()>& done, double seconds = 10) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool interstitialShows() {
        adapter(3).isFullLoaded = true;
        bool shown = ads->showFull(false, 5, false, false, "x", false, false, nullptr);
        if (shown) adapter(3).closeFull();
        run(0.1f);
        return shown;
    }
    void buyRemoval(int hours) {
        std::optional<bool> bought;
        ads->removeAdsWithTimeInterval(hours, [&](bool ok) { bought = ok; });
        ASSERT_TRUE(waitFor([&] { return bought.has_value(); }));
        ASSERT_TRUE(*bought);
    }
};

TEST_F(OrchestratorWithApi, InterstitialAndRewardedShowsAreLoggedToTheLogServer) {
    startServer();
    build({3});
    setOrders({3}, {}, {3}, {});
    ASSERT_TRUE(interstitialShows());
    run(31);  // past the interstitial spacing
    adapter(3).isGiftLoaded = true;
    ASSERT_EQ(ads->showGift(5, "bonusmoney", nullptr), 0);
    adapter(3).closeGift(true);
    // Between the shows, the SDK's start sent its login event (2 s in).
    ASSERT_TRUE(waitFor([&] { return server.events().size() == 3 && Myapi::LogEventApi::Instance().listQueueLog.empty(); }));
    auto events = server.events();
    EXPECT_EQ(events[0]["event"], "logAd");
    EXPECT_EQ(events[0]["body"], engine::Json::parse(R"({"level":1,"typeAd":"full","where":"x","count":1})"));
    EXPECT_EQ(events[1]["event"], "login");
    EXPECT_EQ(events[2]["body"], engine::Json::parse(R"({"level":1,"typeAd":"gift","where":"bonusmoney","count":2})"));
}

TEST_F(OrchestratorWithApi, ATimedRemovalKeepsInterstitialsOffForItsHoursOfServerTime) {
    startServer();
    build({3});
    ASSERT_TRUE(interstitialShows());
    run(31);
    buyRemoval(2);
    auto& store = engine::Store::instance();
    EXPECT_EQ(store.getInt("ads_remove_inval"), 120);
    EXPECT_EQ(store.getInt("ads_remove_inval_tbegin"), sdkManager->timeOnline);
    EXPECT_FALSE(interstitialShows());  // at once, not a minute later
    clock.ms += 119 * 60000;
    EXPECT_FALSE(interstitialShows());
    clock.ms += 2 * 60000;
    EXPECT_TRUE(interstitialShows());
}

TEST_F(OrchestratorWithApi, APaidRemovalHoldsUntilTheServersTimeArrivesAndIsJudgedByIt) {
    // Bought in an earlier run: one hour from the server's minute of then.
    auto& store = engine::Store::instance();
    store.setInt("ads_remove_inval", 60);
    const int serverMinuteNow = static_cast<int>(
        std::chrono::duration_cast<std::chrono::minutes>(std::chrono::system_clock::now().time_since_epoch()).count());
    store.setInt("ads_remove_inval_tbegin", serverMinuteNow - 30);  // half of it is over

    startServer();
    server.stop();  // nobody answers at start
    build({3});
    waitFor([] { return false; }, 0.3);
    EXPECT_EQ(sdkManager->timeOnline, -1);
    EXPECT_TRUE(ads->isRemoveAdsInterval());
    EXPECT_FALSE(interstitialShows());  // no trusted time: the removal holds

    server.start();  // the start-up check tries again a minute later
    run(61);
    ASSERT_TRUE(waitFor([&] { return sdkManager->timeOnline >= 0; }));
    EXPECT_NEAR(sdkManager->timeOnline, serverMinuteNow, 1);
    EXPECT_FALSE(interstitialShows());
    clock.ms += 28 * 60000;  // 29 or 30 minutes are left, as the server's minute turned or not
    EXPECT_FALSE(interstitialShows());
    clock.ms += 3 * 60000;  // 31 minutes after the answer: the paid hour is over on the server's clock
    EXPECT_TRUE(interstitialShows());
}

}  // namespace
