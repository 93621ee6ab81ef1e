// The device component and the plug-in's messages.
#include <gtest/gtest.h>

#include <thread>

#include "sdk/ads/adapter_reports.h"
#include "sdk/ads/game_ads_helper_bridge.h"
#include "sdk/plugin/game_helper.h"
#include "sdk/plugin/plugin_messages.h"
#include "tests/sdk/support/sdk_fixture.h"

using namespace mygame::sdk;
using mygame::plugin::Android::GameAdsHelperBridge;
using mygame::plugin::Android::GameHelper;
using mygame::plugin::Android::sendMessage;

namespace {

// `safe` is the verdict expected from the check under test; the package-id table further down uses
// the same pair.
struct LinkCase {
    const char* text;
    bool safe;
};

TEST(GameHelperLinks, OnlyHttpAndHttpsAddressesOpen) {
    for (LinkCase c : {LinkCase{"https://play.google.com/store/apps/details?id=com.a.b", true},
                       LinkCase{"HTTP://example.com/x", true},
                       LinkCase{"http://", false},
                       LinkCase{"https:///etc/passwd", false},
                       LinkCase{"file:///etc/passwd", false},
                       LinkCase{"javascript:alert(1)", false},
                       LinkCase{"market://details?id=com.a.b", false},
                       LinkCase{"https://example.com/a b", false},
                       LinkCase{"https://example.com/\n--x", false},
                       LinkCase{"; rm -rf ~", false}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GameHelper::isSafeLink(c.text), c.safe);
    }
}

// An accepted id has at least two parts separated by dots, none of them empty and none starting
// with a digit. So `com.studio_2.game3` passes, because its digits come later in the part, while
// `com.2game` fails.
TEST(GameHelperLinks, OnlyPlainPackageIdsOpenTheirStorePage) {
    for (LinkCase c : {LinkCase{"com.studio.liftshot", true}, LinkCase{"com.studio_2.game3", true},
                       LinkCase{"liftshot", false}, LinkCase{"com..game", false}, LinkCase{".com.game", false},
                       LinkCase{"com.game.", false}, LinkCase{"com.2game", false},
                       LinkCase{"com.game&id=other", false}, LinkCase{"com.game;reboot", false},
                       LinkCase{"", false}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GameHelper::isPlainPackageId(c.text), c.safe);
    }
}

class PluginMessages : public sdktest::SdkFixture {
protected:
    GameHelper* helper = nullptr;
    GameAdsHelperBridge* bridge = nullptr;

    // Each test calls this first, since both pointers are null until then. The closing pump gives
    // the new components a turn before the test sends them anything.
    void makeScene() {
        build({3, 6});
        helper = sdkObject->addComponent<GameHelper>();
        bridge = sdkObject->addComponent<GameAdsHelperBridge>();
        pump();
    }
};

// `device.opened` is compared as a whole list, so it proves both that the two good requests
// arrived in call order and that the refused ones left nothing behind. `gotoStore` is given only
// an id and builds the store address around it.
TEST_F(PluginMessages, LinksGoToThePlugInOnlyWhenSafe) {
    makeScene();
    EXPECT_TRUE(GameHelper::gotoStore("com.studio.other"));
    EXPECT_FALSE(GameHelper::gotoStore("com.studio.other\" && echo"));
    EXPECT_FALSE(GameHelper::gotoLink("file:///home"));
    EXPECT_TRUE(GameHelper::gotoLink("https://studio.example/promo"));
    EXPECT_EQ(device.opened, (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.studio.other",
                                                       "https://studio.example/promo"}));
    EXPECT_TRUE(logs.contains("mysdk: gotoLink refused"));
}

TEST_F(PluginMessages, CountryCodeFromAnotherThreadSelectsTheRegion) {
    makeScene();
    auto us = std::make_shared<ObjectAdsCf>("us");
    // The regional settings start as a copy of the current ones and join the list before the
    // message goes out, because the handler chooses from that list.
    us->coppyFromOther(*ads->currConfig);
    ads->adsConfigAllRegion.add(us);
    // Joining the thread first makes the next check meaningful: the message has certainly been
    // sent, yet the settings are unchanged, so sending only queues the work.
    std::thread plugin([] { sendMessage("GameHelper", "HandleGetCountryCode", "US"); });
    plugin.join();
    EXPECT_EQ(ads->currConfig->countrycode, "default");  // nothing acts before the main thread runs it
    pump();
    // The code arrives as `US` and is stored as `us`, the spelling the regional settings were
    // created with.
    EXPECT_EQ(engine::Store::instance().getString("mem_countryCode"), "us");
    // Compares pointers: the object from the list itself becomes current, not a copy of it.
    EXPECT_EQ(ads->currConfig, us);
    sendMessage("GameHelper", "HandleGetAdsIdentify", "ad-id-1");
    pump();
    EXPECT_EQ(engine::Store::instance().getString("key_ads_identify"), "ad-id-1");
}

// Follows `statuschekAdsFullErr` through its values: 1 while armed, 2 once the game has gone to
// the background, 0 after the missing end was reported.
TEST_F(PluginMessages, ComingBackFromTheBackgroundReportsAMissingEnd) {
    makeScene();
    adapter(3).isFullLoaded = true;
    sdktest::StateLog log;
    ASSERT_TRUE(ads->showFull(false, 5, false, false, "x", false, false, log.callback()));
    ads->statuschekAdsFullErr = 1;  // armed
    sendMessage("GameAdsHelperBridge", "gameIsResignActive", "");
    pump();
    EXPECT_EQ(ads->statuschekAdsFullErr, 2);
    sendMessage("GameAdsHelperBridge", "gameIsBecomeActive", "");
    // The report is delayed after the return: it has not come after 1 second and has come after
    // 2.2 in total, which leaves the ad's own closing notice some time to arrive first.
    run(1);
    EXPECT_EQ(log.count(AD_State::AD_SHOW_MISS_CB), 0u);
    run(1.2f);
    EXPECT_EQ(log.count(AD_State::AD_SHOW_MISS_CB), 1u);
    EXPECT_EQ(ads->statuschekAdsFullErr, 0);
    run(3);
    EXPECT_EQ(log.count(AD_State::AD_SHOW_MISS_CB), 1u);  // the game-time guard finds it reported
}

TEST_F(PluginMessages, TrackingAndConsentAnswers) {
    makeScene();
    std::vector<std::pair<int, std::string>> heard;
    // The callback list is static and this entry refers to the local `heard`, so the list has to
    // be emptied before the test returns.
    GameAdsHelperBridge::CBRequestGDPR.push_back([&heard](int kind, const std::string& text) { heard.emplace_back(kind, text); });
    auto& store = engine::Store::instance();
    // The answer is not stored as received: `3` becomes 1 and `2` becomes -1.
    for (auto [answer, stored] : {std::pair{"3", 1}, std::pair{"2", -1}}) {
        sendMessage("GameAdsHelperBridge", "requestIDFACallBack", answer);
        pump();
        EXPECT_EQ(store.getInt("user_allow_track_ads"), stored);
    }
    EXPECT_TRUE(logs.contains("mysdk: adshelper re call init ads"));
    // The first number passed to the listeners tells the two notices apart: 0 when the form is
    // shown, 1 for the player's answer.
    sendMessage("GameAdsHelperBridge", "AndroidCBOnShowCMP", "shown");
    sendMessage("GameAdsHelperBridge", "AndroidCBCMP", "accepted");
    // A name without a handler is logged with its object and otherwise dropped; the messages
    // queued before it are still handled in the same pump.
    sendMessage("GameAdsHelperBridge", "noSuchMessage", "");
    pump();
    EXPECT_EQ(store.getInt("mem_show_CMP"), 1);
    EXPECT_EQ(heard, (std::vector<std::pair<int, std::string>>{{0, "shown"}, {1, "accepted"}}));
    EXPECT_TRUE(logs.contains("mysdk: plugin message not delivered GameAdsHelperBridge.noSuchMessage"));
    GameAdsHelperBridge::CBRequestGDPR.clear();
}

TEST_F(PluginMessages, TheFirstOpenNoticeEndsTheWaitAndRevenueNeedsThreeFields) {
    makeScene();
    sendMessage("GameAdsHelperBridge", "onShowOpenNative", "onFirstAdOpen");
    pump();
    EXPECT_TRUE(logs.contains("mysdk: call _onShowOpenNative=onFirstAdOpen"));
    // The wait ends although `isAdsShowFirsted` stays false, so code that needs to know whether to
    // go on waiting must ask `firstOpenWaitOver()`, not read this flag.
    EXPECT_FALSE(sdkManager->isAdsShowFirsted);
    EXPECT_TRUE(sdkManager->firstOpenWaitOver());

    std::vector<AdmobPaid> paid;
    AdapterReports::logEventAdsPaidAdmob = [&paid](const AdmobPaid& p) { paid.push_back(p); };
    ads->OpenAdIdAndroid = "unit-from-settings";
    // The fields are precision, currency and value in millionths, so this payload must come out as
    // 1, `USD` and 25000.
    sendMessage("GameAdsHelperBridge", "onOpenAdPaidEvent", "1;USD;25000");
    // This message has to be handled before the stored id is written below; otherwise both reports
    // would carry `unit-from-remote`.
    pump();
    // Once present, the stored id takes precedence over `OpenAdIdAndroid`, which keeps its value.
    engine::Store::instance().setString("mem_df0_open_id", "unit-from-remote");
    // `12y` gives 0 and not 12: a number followed by other characters counts as unparsable. The
    // report still goes out with its currency.
    sendMessage("GameAdsHelperBridge", "onOpenAdPaidEvent", "x;EUR;12y");  // unparsable numbers count 0
    sendMessage("GameAdsHelperBridge", "onOpenAdPaidEvent", "1;USD");
    sendMessage("GameAdsHelperBridge", "onOpenAdPaidEvent", "1;USD;5;7");
    pump();
    // Cleared before the first ASSERT, which may leave the test early, because the static hook
    // refers to the local `paid`.
    AdapterReports::logEventAdsPaidAdmob = nullptr;
    // Four messages give two reports, as those with two and four fields are dropped.
    ASSERT_EQ(paid.size(), 2u);
    EXPECT_EQ(paid[0].typeAds, 3);
    EXPECT_EQ(paid[0].adunitId, "unit-from-settings");
    EXPECT_EQ(paid[0].precisionType, 1);
    EXPECT_EQ(paid[0].currencyCode, "USD");
    EXPECT_EQ(paid[0].valueMicros, 25000);
    EXPECT_EQ(paid[1].adunitId, "unit-from-remote");
    EXPECT_EQ(paid[1].precisionType, 0);
    EXPECT_EQ(paid[1].currencyCode, "EUR");
    EXPECT_EQ(paid[1].valueMicros, 0);
    // The malformed payloads did reach their handler, which refused them itself; they are not
    // logged as undeliverable.
    EXPECT_FALSE(logs.contains("not delivered GameAdsHelperBridge.onOpenAdPaidEvent"));
}

}  // namespace
