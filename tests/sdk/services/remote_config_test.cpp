// Remote values through the service: start-up, the fetch and its failures, the parsers and their
// order, the main-thread hand-over, push messaging and the region rule.
#include <gtest/gtest.h>

#include <thread>

#include "engine/storage/store.h"
#include "sdk/ads/my_ads_open.h"
#include "sdk/plugin/game_helper.h"
#include "sdk/services/fir_helper.h"
#include "tests/sdk/support/fake_remote_config.h"
#include "tests/sdk/support/sdk_fixture.h"

using namespace mygame::sdk;

namespace {

using engine::store;

// Runs the remote-config service inside the SDK world, with a fake in place of the real one. Tests
// fill the fake's values first, then call build, which creates the service through the beforeWake
// hook, then settle, which alternates between the fake's threads and the main-thread queue until
// the values are parsed. Results are read from the store, the ads configuration and the order of
// the log lines. The fetch flag is static, so it is cleared around each test.
class RemoteConfig : public sdktest::SdkFixture {
protected:
    sdktest::FakeRemoteConfig remote;
    // Filled in by the beforeWake hook, so it is null until build has run, and every further build
    // gives it a new component.
    FIRhelper* fir = nullptr;

    void SetUp() override {
        SdkFixture::SetUp();
        FIRhelper::isFetchConfig = 0;
        // Only stored here and run by build, so a test can still replace it beforehand to add more
        // components.
        beforeWake = [this](engine::GameObject& o) {
            o.addComponent<mygame::plugin::Android::GameHelper>();
            fir = o.addComponent<FIRhelper>();
        };
    }
    void TearDown() override {
        FIRhelper::isFetchConfig = 0;
        SdkFixture::TearDown();
    }
    // Lets every answer of the service arrive and be handed over, stage after stage.
    void settle() {
        // One answer can lead to the next request, so a single round would carry only the first
        // stage: join waits for the fake's threads, pump then runs what they handed over. Ten
        // rounds leave room for the whole chain.
        for (int i = 0; i < 10; ++i) {
            remote.join();
            pump();
        }
    }
};

TEST_F(RemoteConfig, AFetchedDeliveryIsParsedOnTheMainThreadInOrder) {
    remote.served = {{"ads_region_android", R"({"default": {"fullDeltatime": 45}})"},
                     {"cf_game_mode", "2"},
                     {"cf_per_post_adva", "80"}};
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> parsedOn;
    int told = 0;
    // Subscribed before build, so the one notice cannot be missed.
    int listener = FIRhelper::subscribeGetconfig([&] { ++told; });
    build({6});
    // The ads hook stands first among the parsers: it records the thread it is run on.
    auto adsHook = FIRhelper::adsRemoteConfig;
    // Wraps the original hook and still calls it; without that call the ads values would not be
    // parsed and the interval checked below would not change.
    FIRhelper::adsRemoteConfig = [&](const RemoteValues& values) {
        parsedOn.push_back(std::this_thread::get_id());
        adsHook(values);
    };
    settle();
    FIRhelper::unsubscribeGetconfig(listener);

    EXPECT_EQ(fir->statusInitFir, 1);
    // Exactly one fetch, and with a cache age of zero.
    EXPECT_EQ(remote.fetchCacheAges, std::vector<int64_t>{0});
    // A single entry also shows that the parsers ran once; its id is then compared with the thread
    // of the test itself.
    ASSERT_EQ(parsedOn.size(), 1u);
    EXPECT_EQ(parsedOn[0], mainThread);
    EXPECT_EQ(told, 1);
    auto lines = logs.lines();
    // Gives the index of the first log line at or after `from` that contains the text, or -1 when
    // there is none. Comparing indexes is how the tests check the order of steps.
    auto at = [&](std::string_view text, size_t from = 0) {
        for (size_t i = from; i < lines.size(); ++i)
            if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
        return -1;
    };
    int loaded = at("mysdk: fir Remote data loaded and ready (last fetch time 1750000000000-");
    ASSERT_GE(loaded, 0);
    EXPECT_LT(at("mysdk: firHelper InitializeFirebase"), loaded);
    EXPECT_LT(loaded, at("mysdk: parserConfig0"));
    const int parsing = at("mysdk: parserConfig0");
    // Searched from the start of parsing, so a line with the same text logged earlier is not taken
    // for this one.
    const int regionChosen = at("mysdk: ads helper cf ads=", parsing);
    EXPECT_LT(parsing, regionChosen);
    EXPECT_LT(regionChosen, at("mysdk: parserConfig1"));
    // The remote value is 45 and the configuration holds 45000: seconds on the way in,
    // milliseconds once parsed.
    EXPECT_EQ(ads->currConfig->fullDeltatime, 45000);
    EXPECT_EQ(store().getInt("cf_game_mode", -1), 2);
    // The remote name and the stored name differ here: cf_per_post_adva ends up under
    // mem_va_of_ad_postfir.
    EXPECT_EQ(store().getInt("mem_va_of_ad_postfir", -1), 80);
    EXPECT_EQ(FIRhelper::isFetchConfig, 1);
    // The type of the default picks the type of the answer: the same kind of text is read as an
    // integer, a string or a double, and a key that was not delivered gives the default back.
    EXPECT_EQ(FIRhelper::FirConfigGet("cf_game_mode", int64_t{7}), 2);
    EXPECT_EQ(FIRhelper::FirConfigGet("absent", std::string("dflt")), "dflt");
    EXPECT_DOUBLE_EQ(FIRhelper::FirConfigGet("cf_per_post_adva", 1.5), 80.0);

    settle();  // a second listener-free delivery never comes: one fetch per run
    EXPECT_EQ(remote.fetchCacheAges.size(), 1u);
}

TEST_F(RemoteConfig, TheInHouseOpenAdListIsTakenAfterThePromotionAndUpdateValuesAndBeforeTheMoreGames) {
    remote.served = {{"ads_region_android", R"({"default": {"fullDeltatime": 45}})"},
                     {"cf_game_promo_android", R"({"ver": 2, "games": []})"},
                     {"cf_my_open_ads_android", R"({"ver": 3, "games": [{"linkAds": "", "gameId": "com.studio.run"}]})"},
                     {"cf_more_game_android", R"({"id": 4, "btMore": 1, "games": []})"}};
    // Replaces the hook from SetUp, so it has to repeat the two components there and be set before
    // build; MyAdsOpen is what takes the open-ad list.
    beforeWake = [this](engine::GameObject& o) {
        o.addComponent<mygame::plugin::Android::GameHelper>();
        fir = o.addComponent<FIRhelper>();
        o.addComponent<MyAdsOpen>();
    };
    build({6});
    settle();

    auto lines = logs.lines();
    auto at = [&](std::string_view text, size_t from = 0) {
        for (size_t i = from; i < lines.size(); ++i)
            if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
        return -1;
    };
    const int parsing = at("mysdk: parserConfig0");
    ASSERT_GE(parsing, 0);
    const int region = at("mysdk: ads helper cf ads=", parsing), promo = at("mysdk: cf_game_promo"),
              openAds = at("mysdk: parserOpenAds vercf=3, memver=0"), moreGames = at("mysdk: parserMoregame idcf=4"),
              told = at("mysdk: parserConfig1");
    ASSERT_GE(region, 0);
    // Each step leaves its own log line, so the chain of comparisons fixes the whole order:
    // region, promotion, open ads, more games, end of parsing.
    EXPECT_LT(region, promo);
    EXPECT_LT(promo, openAds);
    EXPECT_LT(openAds, moreGames);
    EXPECT_LT(moreGames, told);
    // The delivered version 3 is compared with a stored 0, so the list is taken and its version
    // kept.
    EXPECT_EQ(store().getInt("mem_ver_myopen", 0), 3);
}

TEST_F(RemoteConfig, AFetchThatFailsIsCancelledOrThrottledKeepsTheStoredValues) {
    for (FetchStatus status : {FetchStatus::Failure, FetchStatus::Cancelled, FetchStatus::Throttled}) {
        SCOPED_TRACE(static_cast<int>(status));
        // Every status starts from an empty store holding only the value below, so one round
        // cannot pass on what another left.
        store().openInMemory();
        store().setInt("cf_game_mode", 3);  // what the last run stored
        FIRhelper::isFetchConfig = 0;
        remote.fetchAnswer = status;
        // The served 1 differs from the stored 3, so a failed fetch that was taken by mistake
        // would show in the store.
        remote.served = {{"cf_game_mode", "1"}};
        remote.active = {{"cf_game_mode", "3"}};
        // The checks for absent lines must see this round's log only.
        logs.clear();
        build({6});
        settle();
        EXPECT_FALSE(logs.contains("mysdk: parserConfig0"));
        EXPECT_FALSE(logs.contains("Remote data loaded"));
        EXPECT_EQ(store().getInt("cf_game_mode", -1), 3);
        EXPECT_EQ(FIRhelper::isFetchConfig, 0);
        // The active values do hold a 3 for this key, but reading goes by what was fetched in this
        // run, so the default comes back.
        EXPECT_EQ(FIRhelper::FirConfigGet("cf_game_mode", int64_t{-1}), -1);  // nothing fetched this run
        world.reset();
    }
}

TEST_F(RemoteConfig, EveryRemoteFlagIsStoredAsItsType) {
    struct Case {
        const char* remoteKey;
        const char* storeKey;
        const char* text;
        bool isText;
    };
    // Remote key, stored key, value as text, and whether it is stored as a string. The two keys
    // are often the same but not always: LvShowRate, for one, is stored as mem_lv_showrate.
    const std::vector<Case> cases = {
        {"level_show_request_IDFA_iOS", "lv_show_request_idfa", "4", false},
        {"cf_ver_os_show_idfa", "cf_ver_os_show_idfa", "14", false},
        {"cf_ver_game_show_idfa", "cf_ver_game_show_idfa", "20", false},
        {"LvShowRate", "mem_lv_showrate", "3,8,15", true},
        {"cf_count_open_checkcon", "cf_count_open_checkcon", "2", false},
        {"cf_lv_checkcon", "cf_lv_checkcon", "5", false},
        {"cf_trathai_xadu", "cf_trathai_xadu", "1", false},
        {"cf_adcanvas_CMP", "cf_adcanvas_CMP", "1", false},
        {"cf_adcanvas_enable", "cf_adcanvas_enable", "1", false},
        {"cf_adcanvas_alshow", "cf_adcanvas_alshow", "0", false},
        {"cf_adcanvas_click", "cf_adcanvas_click", "1", false},
        {"cf_adaudio_enable", "cf_adaudio_enable", "1", false},
        {"cf_adaudio_CMP", "cf_adaudio_CMP", "0", false},
        {"cf_adaudio_deltatime", "cf_adaudio_deltatime", "90", false},
        {"cf_adaudio_cofull", "cf_adaudio_cofull", "2", false},
        {"cf_flag_mylog", "mem_flag_log", "1", false},
        {"cf_url_mylog", "mem_url_log", "https://log.studio.example/", true},
        {"is_unload_when_lowmem", "is_unload_when_lowmem", "1", false},
        {"cf_per_post_adva", "mem_va_of_ad_postfir", "75", false},
        {"cf_game_mode", "cf_game_mode", "1", false},
        {"cf_type_game_lose", "cf_type_game_lose", "2", false},
        {"cf_first_shooting_game", "cf_first_shooting_game", "1", false},
    };
    std::map<std::string, std::string> values;
    for (const auto& c : cases) values[c.remoteKey] = c.text;
    // Delivered along with the rest but expected to leave no key in the store.
    values["cf_auto_enter_mode"] = "1";
    FIRhelper::parserConfig([&](const std::string& key) { return values.count(key) ? values[key] : std::string(); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remoteKey);
        // The defaults "?" and -99 occur nowhere in the table, so a flag that was not stored, or
        // was stored as the other type, fails the comparison.
        if (c.isText) EXPECT_EQ(store().getString(c.storeKey, "?"), c.text);
        else EXPECT_EQ(store().getInt(c.storeKey, -99), std::stoi(c.text));
    }
    EXPECT_FALSE(store().hasKey("cf_auto_enter_mode"));
    EXPECT_TRUE(logs.contains("mysdk: firhelper cf_trathai_xadu=1"));

    // Empty values never overwrite; an unreadable integer is refused; a switched-off tracking
    // level is not taken again.
    store().setInt("lv_show_request_idfa", 0);
    // One value for each refusal: empty text, text that is no integer, and a new tracking level
    // after the stored one was set to 0. The first two must leave the 5 and the 90 from the table,
    // the third must leave the 0.
    std::map<std::string, std::string> next = {
        {"cf_lv_checkcon", ""}, {"cf_adaudio_deltatime", "soon"}, {"level_show_request_IDFA_iOS", "9"}};
    FIRhelper::parserCfGame([&](const std::string& key) { return next.count(key) ? next[key] : std::string(); });
    EXPECT_EQ(store().getInt("cf_lv_checkcon", -1), 5);
    EXPECT_EQ(store().getInt("cf_adaudio_deltatime", -1), 90);
    EXPECT_TRUE(logs.contains("mysdk: ex=cf_adaudio_deltatime is not an integer: soon"));
    EXPECT_EQ(store().getInt("lv_show_request_idfa", -1), 0);
}

TEST_F(RemoteConfig, ThePushTokenIsStoredAndNeverWrittenToTheLog) {
    remote.token = "fcm-secret-token-123";
    build({6});
    settle();
    EXPECT_EQ(store().getString("get_gcm_id", ""), "fcm-secret-token-123");
    EXPECT_EQ(fir->gcm_id, "fcm-secret-token-123");
    EXPECT_TRUE(logs.contains("mysdk: fir push token received"));
    // Looks for a shortened form of the token, so a line that printed only its beginning would be
    // caught too.
    for (const auto& line : logs.lines()) EXPECT_EQ(line.find("fcm-secret-token"), std::string::npos) << line;

    // The message arrives on a thread of its own. Joining it first makes sure the hand-over has
    // happened, so the line is still absent only because the queue has not been pumped.
    std::thread sender([&] { remote.onMessage("sale today"); });
    sender.join();
    EXPECT_FALSE(logs.contains("mysdk: fir push message=sale today"));  // handed over, not yet run
    pump();
    EXPECT_TRUE(logs.contains("mysdk: fir push message=sale today"));
}

TEST_F(RemoteConfig, NoAdsInTheCnRegionAndTheGameKeepsRunning) {
    struct Case {
        const char* country;
        bool blocked;
    };
    for (const Case& c : {Case{"cn", true}, Case{"us", false}}) {
        SCOPED_TRACE(c.country);
        // Stored before build, so the country is already known when the service starts.
        store().setString("mem_countryCode", c.country);
        build({6});
        run(29);
        EXPECT_FALSE(ads->isDisableAds(1));  // the check waits 30 seconds
        // 29 + 2 = 31 seconds, just past the wait.
        run(2);
        EXPECT_EQ(ads->isDisableAds(1), c.blocked);
        EXPECT_EQ(ads->isDisableAds(2), c.blocked);
        EXPECT_EQ(AdsHelper::Instance, ads);  // the orchestrator is still there
        EXPECT_EQ(logs.contains("mysdk: fir region cn: no ads in this region"), c.blocked);
        // Fails only if a full ad is shown in the blocked region; for the other country the call
        // is made but its result is not judged.
        EXPECT_FALSE(ads->showFull(false, 10, false, false, "test", false, false, nullptr) && c.blocked);
        const int64_t before = clock.ms;
        run(1);  // frames keep running
        EXPECT_GT(clock.ms, before);
        // The world goes before the next country builds its own, and the log is cleared so that
        // the region line of one round is not found in the next.
        world.reset();
        logs.clear();
    }
}

TEST_F(RemoteConfig, ACountryReportIsCheckedThirtySecondsLater) {
    build({6});
    // Lets the check made at start pass first, with no block, so the later one can only come from
    // the report.
    run(31);
    ASSERT_FALSE(ads->isDisableAds(1));
    // Upper case here, lower case in the stored code of the test above: both count as the same
    // region.
    mygame::plugin::Android::GameHelper::Instance->HandleGetCountryCode("CN");
    // The wait is counted from the report, not from the start: 60 seconds into the run ads are
    // still allowed, and two seconds later they are not.
    run(29);
    EXPECT_FALSE(ads->isDisableAds(1));
    run(2);
    EXPECT_TRUE(ads->isDisableAds(1));
}

}  // namespace
