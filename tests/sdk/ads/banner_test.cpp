// The banner: the request waits for initialisation and for the in-house open ad, the walk over
// the rotation and fallback lists, the watchdog, and what a region record does to banners.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "sdk/ads/adapter_reports.h"
#include "sdk/services/image_loader.h"
#include "tests/sdk/support/cached_picture.h"
#include "tests/sdk/support/sdk_fixture.h"

namespace sdktest {
namespace {

using mygame::sdk::AD_BANNER_POS;
using mygame::sdk::AdapterReports;
using mygame::sdk::App_Open_ad_Orien;

// An adapter whose banners answer as told, reporting loads to the watchdog as the real ones do.
class BannerAdapter : public TestAdapter {
public:
    // showBanner fills this by position from {type, pos, width, dxCenter}, so the field order has
    // to match that list.
    struct Request {
        int type, pos, width;
        float dxCenter;
    };
    // Read when a request arrives, not when its answer is delivered, so a test that flips it
    // changes later requests and leaves an answer already in the queue as it was.
    bool bannerFills = true;
    std::vector<Request> requests;
    int hides = 0, destroys = 0;

    // Records the arguments at once but queues the answer, so a test sees the request first and
    // needs a pump() or run() before the outcome takes effect.
    bool showBanner(int type, int pos, int width, AdCallBack cb, float dxCenter) override {
        requests.push_back({type, pos, width, dxCenter});
        const bool fills = bannerFills;
        const int network = adsType;
        // Captures copies and not the adapter itself, so the queued answer does not depend on what
        // the adapter holds by then. The report to AdapterReports comes before the callback, which
        // means the watchdog's state is already up to date when the callback makes the helper act.
        mygame::sdk::AdsProcessCB::Enqueue([cb, fills, network] {
            if (fills)
                AdapterReports::bannerLoadOk(network);
            else
                AdapterReports::bannerLoadFail(network);
            if (cb) cb(fills ? AD_State::AD_LOAD_OK : AD_State::AD_LOAD_FAIL);
        });
        // False even for a banner that will fill: the outcome travels through the report and the
        // callback, not through the return value.
        return false;
    }
    void hideBanner(int) override { ++hides; }
    void destroyBanner(int) override { ++destroys; }

    // Native ads: each request is counted and fails at once.
    std::vector<engine::Rect> nativeRequests;
    int nativeHides = 0;
    // Answers through the queue like showBanner, but with no report to AdapterReports, so native
    // failures do not disturb the banner watchdog's state.
    bool showNative(engine::Rect rect, AdCallBack cb) override {
        nativeRequests.push_back(rect);
        mygame::sdk::AdsProcessCB::Enqueue([cb] {
            if (cb) cb(AD_State::AD_LOAD_FAIL);
        });
        return false;
    }
    void hideNative() override { ++nativeHides; }
};

// The tests share one order of calls: buildWithBanners() creates the adapters and lists,
// initialise() lets held requests through, askTop() asks, and pump() or run() delivers the queued
// answers. Leaving out initialise() leaves a request waiting.
class BannerTest : public SdkFixture {
protected:
    // The cast is unchecked. It holds because buildWithBanners() creates the adapters as
    // BannerAdapter; a test that built another adapter type must not call this.
    BannerAdapter& banner(int n) { return static_cast<BannerAdapter&>(adapter(n)); }

    // circle is the rotation, whose starting entry moves on from request to request; re is the
    // fallback list, walked once the rotation has failed. initListBanner() comes last because the
    // lists are put into the configuration after build() has already run.
    void buildWithBanners(std::vector<int> networks, std::vector<int> circle, std::vector<int> re) {
        build<BannerAdapter>(networks);
        ads->currConfig->bnStepShowCircle = std::move(circle);
        ads->currConfig->bnStepShowRe = std::move(re);
        ads->initListBanner();
    }
    // Past the 7 seconds after which initialisation counts as complete.
    void initialise() { run(7.1f); }
    void askTop() { ads->showBanner(AD_BANNER_POS::TOP, App_Open_ad_Orien::Orien_Portraid, -1, 0); }
    bool logged(const std::string& part) const {
        for (const auto& line : logs.lines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(BannerTest, ARequestBeforeInitialisationWaitsAndIsShownWithItsArgumentsWhenInitialisationCompletes) {
    buildWithBanners({6}, {6}, {});
    ads->showBanner(AD_BANNER_POS::BOTTOM, App_Open_ad_Orien::Orien_Landscape, 320, 12.5f);
    // Gives queued work a chance to run, so the empty request list below shows that the request is
    // held back and not merely still in the queue.
    pump();
    EXPECT_TRUE(banner(6).requests.empty());
    EXPECT_TRUE(ads->isWaitShowBanner());
    EXPECT_TRUE(logged("mysdk: ads helper wait show banner"));
    initialise();
    // An assertion that ends the test, because the next line reads requests[0].
    ASSERT_EQ(banner(6).requests.size(), 1u);
    const auto& r = banner(6).requests[0];
    EXPECT_EQ(r.type, 0);
    // BOTTOM reaches the adapter as 1, and the landscape orientation is read back as 1 further
    // down, so a change in the numbering of either enum shows up here.
    EXPECT_EQ(r.pos, 1);
    EXPECT_EQ(r.width, 320);
    EXPECT_FLOAT_EQ(r.dxCenter, 12.5f);
    EXPECT_FALSE(ads->isWaitShowBanner());
    EXPECT_EQ(AdapterReports::orientation(), 1);
}

TEST_F(BannerTest, FailuresWalkTheRotationThenTheFallbackListAndEndInErrShowBanner) {
    buildWithBanners({0, 6, 10}, {6, 0}, {10});
    for (int n : {0, 6, 10}) banner(n).bannerFills = false;
    initialise();
    askTop();
    // Every failure is a queued answer that triggers the next step. The walk is 6, 0, then 10, so
    // three answers must be delivered, and five pumps leave room to spare.
    for (int i = 0; i < 5; ++i) pump();
    EXPECT_EQ(banner(6).requests.size(), 1u);
    EXPECT_EQ(banner(0).requests.size(), 1u);
    EXPECT_EQ(banner(10).requests.size(), 1u);
    // One event for the whole walk, although three networks failed.
    EXPECT_EQ(events.count("ErrShowBanner"), 1u);
    EXPECT_TRUE(ads->isShowBanner());  // the wish stays for the watchdog
    EXPECT_EQ(ads->statusLoadBanner(), -1);
}

TEST_F(BannerTest, AWalkStopsAtTheFirstBannerThatLoadsAndTheNextRequestStartsAtTheNextRotationEntry) {
    // Network 0 stands in both lists, so a walk that went on after network 6 had loaded would show
    // up in its request count, from either list.
    buildWithBanners({0, 6}, {6, 0}, {0});
    initialise();
    askTop();
    for (int i = 0; i < 3; ++i) pump();
    EXPECT_EQ(banner(6).requests.size(), 1u);
    EXPECT_TRUE(banner(0).requests.empty());
    EXPECT_TRUE(ads->isLoadBannerok());
    EXPECT_EQ(ads->stateMybanner(), -1);
    // The first request began at 6, the first rotation entry. This one begins at 0, the second,
    // although 6 would fill again.
    askTop();
    pump();
    EXPECT_EQ(banner(0).requests.size(), 1u);
}

TEST_F(BannerTest, ARotationNamingNoRegisteredAdapterFallsBackToEveryEnabledAdapter) {
    // Network 3 has no adapter here, so neither list yields a usable entry and the list is built
    // from the registered adapters, 0 and 6. The request below then starts at 0.
    buildWithBanners({0, 6}, {3}, {3});
    EXPECT_TRUE(logged("mysdk: adshelper listbn=0,6,"));
    initialise();
    askTop();
    pump();
    EXPECT_EQ(banner(0).requests.size(), 1u);
}

TEST_F(BannerTest, WithOnlyAdMobAllowedOtherNetworksAreHiddenAndPassedOver) {
    // Network 6 leads the rotation, so the request reaches network 0 only if 6 is passed over.
    buildWithBanners({0, 6}, {6, 0}, {});
    ads->isShowBNAdsMob = true;
    initialise();
    askTop();
    run(0.1f);
    EXPECT_TRUE(banner(6).requests.empty());
    EXPECT_GE(banner(6).hides, 1);
    EXPECT_EQ(banner(0).requests.size(), 1u);
}

TEST_F(BannerTest, TheInHouseOpenAdHoldsBackARequestAndHidesAndRestoresAShownBanner) {
    buildWithBanners({6}, {6}, {});
    initialise();
    // Initialisation is already complete, so the open ad is the one thing left that can hold the
    // request back.
    ads->onShowMyAdsOpen();
    askTop();
    pump();
    EXPECT_TRUE(banner(6).requests.empty());
    ads->onHideMyAdsOpen();
    pump();
    EXPECT_EQ(banner(6).requests.size(), 1u);
    // Earlier steps may have hidden the banner too, so the check below compares with this count
    // and not with zero.
    const int hidesBefore = banner(6).hides;
    ads->onShowMyAdsOpen();
    EXPECT_EQ(banner(6).hides, hidesBefore + 1);
    EXPECT_TRUE(ads->isShowBanner());  // the wish is kept
    ads->onHideMyAdsOpen();
    pump();
    // No askTop() precedes this second request: it comes from the kept wish when the open ad
    // closes.
    EXPECT_EQ(banner(6).requests.size(), 2u);
}

// One failure after a banner had loaded used to lose the banner for the rest of the run.
TEST_F(BannerTest, TheWatchdogReasksAFailedBannerEvenAfterABannerHasLoadedThisRun) {
    buildWithBanners({6}, {6}, {});
    initialise();
    askTop();
    pump();
    // The case under test needs a banner that has loaded in this run. Without that the failure
    // below would be an ordinary first failure.
    ASSERT_TRUE(ads->isLoadBannerok());
    banner(6).bannerFills = false;
    askTop();  // a later request fails
    for (int i = 0; i < 3; ++i) pump();
    ASSERT_EQ(ads->statusLoadBanner(), -1);
    // Counted after the failed request has been answered, so any increase during the next 41
    // seconds comes from the watchdog, as the test itself asks no more.
    const size_t before = banner(6).requests.size();
    run(41);
    EXPECT_GT(banner(6).requests.size(), before);
    EXPECT_GE(banner(6).destroys, 1);
}

TEST_F(BannerTest, TheWatchdogWaitsForANetworkConnection) {
    buildWithBanners({6}, {6}, {});
    banner(6).bannerFills = false;
    initialise();
    askTop();
    pump();
    device.network = false;
    const size_t before = banner(6).requests.size();
    // The same 41 seconds bring a new request in the test above, where the connection is up, so an
    // unchanged count here is due to the missing network.
    run(41);
    EXPECT_EQ(banner(6).requests.size(), before);
}

TEST_F(BannerTest, RemovedAdsDisabledBannersAndANewerAndroidGateRefuseTheRequestWithoutATrace) {
    for (const char* refusal : {"removed", "disabled", "android"}) {
        SCOPED_TRACE(refusal);
        // gtest calls SetUp and TearDown once per test, so the loop renews the fixture by hand.
        // This TearDown matches the SetUp before it, and gtest's own TearDown matches the last
        // one. Without the renewal, a refusal such as removed ads could carry over into the next
        // case and hide a failure there.
        TearDown();
        SetUp();
        adapters.clear();
        buildWithBanners({6}, {6}, {});
        initialise();
        const std::string what = refusal;
        // The refusals are set after initialise(), so the request is not simply waiting for
        // initialisation when it goes nowhere.
        if (what == "removed") mygame::sdk::AdsHelper::setRemoveAds(1);
        if (what == "disabled") ads->currConfig->maskAdsStatus = 14;
        if (what == "android") engine::Store::instance().setInt("android_build_ver_show_bn", 99);
        askTop();
        pump();
        EXPECT_TRUE(banner(6).requests.empty());
        // Unlike a failed request, a refused one leaves no wish behind, so the watchdog has
        // nothing to ask for again.
        EXPECT_FALSE(ads->isShowBanner());
    }
}

TEST_F(BannerTest, RemovingAdsHidesTheBannerOnScreenAndForgetsTheWish) {
    buildWithBanners({6}, {6}, {});
    initialise();
    askTop();
    pump();
    const int hidesBefore = banner(6).hides;
    mygame::sdk::AdsHelper::setRemoveAds(1);
    EXPECT_GT(banner(6).hides, hidesBefore);
    EXPECT_FALSE(ads->isShowBanner());
}

// A show-at of -1 used to leave the plug-in's app-open ad as configured before, and the banner
// hide of a record without banners was skipped with it.
TEST_F(BannerTest, ARegionRecordPassesAShowAtOfMinusOneToThePluginAndHidesBannersItDisables) {
    buildWithBanners({6}, {6}, {});
    initialise();
    askTop();
    pump();
    ads->currConfig->OpenAdShowat = -1;
    ads->currConfig->maskAdsStatus = 14;  // banners off
    // Drops the values recorded during start-up, so the comparison below proves that
    // configWithRegion() passed on exactly one value, -1.
    device.appOpenShowAt.clear();
    const int hidesBefore = banner(6).hides;
    ads->configWithRegion();
    EXPECT_EQ(device.appOpenShowAt, std::vector<int>{-1});
    EXPECT_GT(banner(6).hides, hidesBefore);
    EXPECT_FALSE(ads->isShowBanner());
}

TEST_F(BannerTest, TheBannerRectangleReachesEverySubscriberUntilItUnsubscribes) {
    buildWithBanners({6}, {6}, {});
    std::vector<int> heard;
    // The callback packs network and height into one number: 6 * 1000 + 131 = 6131. It holds heard
    // by reference, so it must be unsubscribed before the test ends.
    const int token = mygame::sdk::AdsHelper::subscribeGetHighBanner(
        [&](int network, const engine::Rect& r) { heard.push_back(network * 1000 + int(r.height)); });
    AdapterReports::getBanner(6, engine::Rect{0, 0, 1080, 131});
    mygame::sdk::AdsHelper::unsubscribeGetHighBanner(token);
    AdapterReports::getBanner(6, engine::Rect{0, 0, 1080, 131});
    // Both reports were identical, so a subscription that outlived its token would give two
    // entries here.
    EXPECT_EQ(heard, std::vector<int>{6131});
    EXPECT_TRUE(logged("aaaaa="));
}

TEST_F(BannerTest, TheInHouseBannerIsReadFromItsStoredPictureAndLink) {
    // The leading, doubled and trailing semicolons yield empty parts when the text is split. They
    // must be dropped, so that the picture is the first part left and the link the second. The
    // text is stored before the helper is built.
    engine::Store::instance().setString("key_my_banner", ";https://studio.example/b.png;;https://studio.example/go;");
    buildWithBanners({6}, {6}, {});
    EXPECT_EQ(ads->imgBanner(), "https://studio.example/b.png");
    EXPECT_EQ(ads->actionBanner(), "https://studio.example/go");
}

// Native ads go to network 0 alone, whatever the record's order; the one-entry list is used up by
// the first step, so a failure ends the request, and a removed-ads player makes none.
TEST_F(BannerTest, ANativeRequestAsksOnlyNetworkZeroOnceAndHidingReachesEveryAdapter) {
    buildWithBanners({0, 6}, {6}, {});
    // Network 6 comes first here on purpose: a request that followed the record would reach it.
    ads->currConfig->nativeStepShow = {6, 0};
    const engine::Rect place{10, 20, 300, 250};
    ads->showNative(place);
    run(0.2f);
    ASSERT_EQ(banner(0).nativeRequests.size(), 1u);
    EXPECT_EQ(banner(0).nativeRequests[0].x, place.x);
    EXPECT_EQ(banner(0).nativeRequests[0].width, place.width);
    EXPECT_TRUE(banner(6).nativeRequests.empty());
    EXPECT_TRUE(ads->listStepShowNative().empty());
    ads->hideNative();
    EXPECT_EQ(banner(0).nativeHides, 1);
    EXPECT_EQ(banner(6).nativeHides, 1);

    ads->showNative(place);  // the list is built again
    run(0.2f);
    EXPECT_EQ(banner(0).nativeRequests.size(), 2u);
    // Writes the stored key directly, so the refusal is shown to depend on the saved state and not
    // on a call to setRemoveAds().
    engine::Store::instance().setInt("key_mem_rm_ads", 1);
    ads->showNative(place);
    run(0.2f);
    EXPECT_EQ(banner(0).nativeRequests.size(), 2u) << "no native ad once ads are removed";
}

// The picture comes through the image loader's cache (the download path is the loader's own
// test): the button takes it and turns interactive, unless a network banner has loaded first.
TEST_F(BannerTest, TheInHouseBannerButtonTakesItsPictureUntilANetworkBannerHasLoaded) {
    const std::string picture = "https://studio.example/b.png";
    CachedPicture cached(picture);
    engine::Store::instance().setString("key_my_banner", picture + ";https://studio.example/go");
    // Must be set before buildWithBanners(), which creates the SDK object; the button gets its
    // picture through this loader component.
    beforeWake = [](engine::GameObject& sdk) { sdk.addComponent<mygame::sdk::ImageLoader>(); };
    buildWithBanners({6}, {6}, {});
    // Puts the Image and the Button on one object, since the checks reach the sprite through the
    // button's own game object.
    auto makeButton = [&] {
        engine::GameObject* o = world->createObject("MyBanner");
        o->addComponent<engine::Image>();
        return o->addComponent<engine::Button>();
    };

    engine::Button* before = makeButton();
    // This half runs before initialise(), so no network banner can have loaded yet.
    ads->showMyBanner(before);
    EXPECT_FALSE(before->interactable) << "until its picture arrives";
    run(0.5f);
    EXPECT_TRUE(before->interactable);
    EXPECT_FALSE(before->gameObject().getComponent<engine::Image>()->sprite.empty());

    initialise();
    askTop();
    run(0.1f);  // the network banner loads
    engine::Button* after = makeButton();
    ads->showMyBanner(after);
    // Half a second was enough for the first button to get the same cached picture, so an
    // untouched button after the same wait means refusal and not a slow load.
    run(0.5f);
    EXPECT_FALSE(after->interactable) << "a network banner has loaded: no in-house banner";
    EXPECT_TRUE(after->gameObject().getComponent<engine::Image>()->sprite.empty());
}

}  // namespace
}  // namespace sdktest
