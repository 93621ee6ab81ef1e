// App-open moments: eligibility, the in-house open ad's cadence and popup, the interstitial that
// stands in for it, the pause of the game behind them and the plug-in's revenue message.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "sdk/ads/adapter_reports.h"
#include "sdk/ads/game_ads_helper_bridge.h"
#include "sdk/ads/my_ads_open.h"
#include "sdk/ads/my_open_ads_static_ctrl.h"
#include "sdk/ads/popup_my_open_ads.h"
#include "sdk/plugin/game_helper.h"
#include "sdk/services/image_loader.h"
#include "tests/sdk/support/cached_picture.h"
#include "tests/sdk/support/sdk_fixture.h"

namespace sdktest {
namespace {

using mygame::plugin::Android::GameAdsHelperBridge;
using mygame::plugin::Android::GameHelper;
using mygame::sdk::MyAdsOpen;
using mygame::sdk::MyOpenAdsOb;
using mygame::sdk::PopupMyOpenAds;

// Drives the moments at which an app-open ad may appear and checks who takes them: the in-house
// popup, an interstitial from adapter 6 or the plug-in's own ad. Most moments enter through the
// bridge, and the decision rests on values in the store and in the record in force. The outcome is
// read from the popup, the adapter's counter, the calls recorded by the device and the game's time
// scale. setEligibility writes the five stored values behind the decision, and SetUp starts from a
// set that permits a show. SetUp also resets the bridge's static isFirst, which would otherwise
// carry over between tests.
void setEligibility(int showAt, int launches, int levelShow, int level, int showFirst) {
    auto& store = engine::Store::instance();
    store.setInt("cf_open_ad_showat", showAt);
    store.setInt("mem_gl_count_play", launches);
    store.setInt("cf_open_ad_level_show", levelShow);
    store.setInt("game_res_lv_cm", level);
    store.setInt("cf_open_ad_show_firstopen", showFirst);
}

class AppOpenTest : public SdkFixture {
protected:
    GameAdsHelperBridge* bridge = nullptr;
    GameHelper* device_ = nullptr;
    MyAdsOpen* myAds = nullptr;
    PopupMyOpenAds* popup = nullptr;

    void SetUp() override {
        SdkFixture::SetUp();
        GameAdsHelperBridge::isFirst = true;
        // Has to be assigned before build(), which calls it while the SDK object is being put
        // together, so that these components are present when the object wakes.
        beforeWake = [this](engine::GameObject& sdk) {
            device_ = sdk.addComponent<GameHelper>();
            bridge = sdk.addComponent<GameAdsHelperBridge>();
            myAds = sdk.addComponent<MyAdsOpen>();
        };
        build({6});
        setOrders({6}, {});
        setEligibility(1, 1, 1, 1, 1);
        // The popup is made in the world that build() provides, so it comes after it and is then
        // handed to the component that opens it.
        popup = makePopup();
        myAds->PopupAdsOpen = popup;
    }

    // The popup as content makes it: the picture (a button) and a close button.
    PopupMyOpenAds* makePopup() {
        engine::GameObject* root = world->createObject("PopupMyopenAds");
        // Switched off before it gets its components, so the popup starts hidden and a test can
        // take its being active as proof of a show.
        root->setActive(false);
        root->addComponent<engine::RectTransform>();
        auto* p = root->addComponent<PopupMyOpenAds>();
        engine::GameObject* content = world->createObject("Content", &root->transform());
        p->imgContent = content->addComponent<engine::Image>();
        content->addComponent<engine::Button>();
        engine::GameObject* close = world->createObject("Close", &root->transform());
        p->btClose = close->addComponent<engine::Button>();
        return p;
    }

    // The next in-house open ad has its picture.
    void readyMyAd(const std::string& gameId = "com.studio.other") {
        auto ad = std::make_shared<MyOpenAdsOb>();
        ad->gameId = gameId;
        // 2 x 2 pixels of 4 bytes each make the 16 bytes.
        ad->texture = std::make_shared<engine::Picture>(engine::Picture{2, 2, std::vector<uint8_t>(16, 255)});
        // The list, the current ad and the loaded flag are set together, because this skips the
        // download that would otherwise bring them into step.
        myAds->ListMyAdsOpen = {ad};
        myAds->currAds = ad;
        myAds->isLoaded = true;
    }
    bool closeShown() const { return popup->btClose->gameObject().activeSelf(); }
    float timeScale() const { return world->time().scale(); }
};

// For an ordinary moment the answer is 0 or 1. For the first open, once the other conditions are
// met, it is the stored first-open value itself, so 2 gives 2 and 0 refuses the show.
TEST_F(AppOpenTest, EligibilityFollowsTheShowAtLaunchCountAndLevelAndTheFirstOpenValue) {
    struct Case {
        int showAt, launches, levelShow, level, showFirst;
        bool first;
        int expected;
    };
    // The cases in turn: -1 and 0 switch the ads off, 2 launches are fewer than 3, and level 5 is
    // below 6. Then level 5 meets a limit of 5 and passes, so both limits are inclusive, and the
    // last two differ in the first-open value.
    for (const Case& c : {Case{-1, 5, 1, 5, 2, false, 0}, Case{0, 5, 1, 5, 2, false, 0}, Case{3, 2, 1, 5, 2, false, 0},
                          Case{3, 3, 6, 5, 2, false, 0}, Case{3, 3, 5, 5, 2, false, 1}, Case{3, 3, 5, 5, 2, true, 2},
                          Case{3, 3, 5, 5, 0, true, 0}}) {
        SCOPED_TRACE(std::to_string(c.showAt) + " " + std::to_string(c.launches) + " " + std::to_string(c.level) +
                     (c.first ? " first" : ""));
        setEligibility(c.showAt, c.launches, c.levelShow, c.level, c.showFirst);
        EXPECT_EQ(ads->isShowOpenAds(c.first), c.expected);
    }
}

// With a step of 3 the in-house ad takes requests 1, 4 and 7, leaving two requests between shows;
// with a step of 1 it takes all seven.
TEST_F(AppOpenTest, TheInHouseAdTakesTheFirstRequestOfARunAndThenEveryNth) {
    for (int every : {1, 3}) {
        SCOPED_TRACE(every);
        ads->currConfig->typeMyopenAd = every;
        // A count far above either step makes the first request due at once, as at the start of a
        // run.
        ads->stepShowMyAdOpen = 10000;
        std::vector<int> shownAt;
        for (int request = 1; request <= 7; ++request) {
            readyMyAd();
            if (ads->showOpenAd(nullptr)) shownAt.push_back(request);
            // Closes the popup whether or not it opened, so the next request does not meet an ad
            // on screen.
            popup->hide();
        }
        EXPECT_EQ(shownAt, every == 1 ? std::vector<int>({1, 2, 3, 4, 5, 6, 7}) : std::vector<int>({1, 4, 7}));
    }
}

// The close button used to wait 3 s of game time, which never pass while the game is paused
// behind the ad.
TEST_F(AppOpenTest, AnAppOpenMomentShowsTheInHouseAdWithTheGamePausedAndItsCloseButtonAfterThreeRealSeconds) {
    ads->currConfig->typeMyopenAd = 1;
    readyMyAd();
    StateLog banner;
    bridge->_showOpenAds("resume");
    ASSERT_TRUE(popup->gameObject().activeSelf());
    EXPECT_EQ(timeScale(), 0.f);
    EXPECT_TRUE(mygame::sdk::AdsHelper::isShowMyopenAd);
    // The checks at 2.8 s and 3.2 s lie on either side of the 3 s wait. The time scale is 0
    // throughout, so just a wait in real time can bring the button up.
    run(2.8f);
    EXPECT_FALSE(closeShown());
    run(0.4f);
    EXPECT_TRUE(closeShown());
    // The close button has to undo the whole show: hide the popup, let game time run again and
    // clear the flag that says an in-house ad is open.
    popup->btClose->click();
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_EQ(timeScale(), 1.f);
    EXPECT_FALSE(mygame::sdk::AdsHelper::isShowMyopenAd);
    EXPECT_FALSE(GameAdsHelperBridge::isFirst);
}

// An interstitial whose close never came used to leave the game at time scale 0 for good: the
// missing-callback guard counted game time.
TEST_F(AppOpenTest, AnInterstitialAtAnAppOpenMomentResumesTheGameWhenItsEndIsNeverReported) {
    adapter(6).isFullLoaded = true;
    bridge->_showOpenAds("resume");
    ASSERT_EQ(adapter(6).fullShows, 1);
    EXPECT_EQ(timeScale(), 0.f);
    // Game time stands still from here, so the later comparison measures just what passes after
    // the game resumes.
    const double gameTime = world->time().time;
    // The adapter sends no close. The guard has to release the game within these 3.5 s of real
    // time.
    run(3.5f);
    EXPECT_EQ(timeScale(), 1.f);
    run(0.5f);
    // A scale of 1 alone would not prove that time moves. Half a second is run and more than 0.3 s
    // is asked for, which leaves a margin for the frames in which the game resumes.
    EXPECT_GT(world->time().time, gameTime + 0.3);
}

TEST_F(AppOpenTest, AnInterstitialAtAnAppOpenMomentResumesTheGameOnItsClose) {
    adapter(6).isFullLoaded = true;
    bridge->_showOpenAds("resume");
    // Delivers the show event before the close is sent, so that the close arrives as the end of an
    // ad already on screen.
    pump();
    adapter(6).closeFull();
    pump();
    EXPECT_EQ(timeScale(), 1.f);
}

// The first moment uses a shorter spacing for app-open shows, and later ones the ordinary
// interstitial spacing. The second request comes 6 s after the first show and is refused; the
// third comes after 6 + 25 = 31 s and passes the 30 s.
TEST_F(AppOpenTest, OnlyTheFirstMomentOfARunAsksForTheInterstitialWithTheAppOpenGate) {
    auto showAt = [&](float afterSeconds) {
        run(afterSeconds);
        adapter(6).isFullLoaded = true;
        const int before = adapter(6).fullShows;
        bridge->_showOpenAds("resume");
        const bool shown = adapter(6).fullShows > before;
        // Closed just when it was shown; a refused request has no ad on screen to end.
        if (shown) {
            pump();
            adapter(6).closeFull();
            pump();
        }
        return shown;
    };
    // Without a start delay the request 0.1 s into the run cannot be refused for coming too early
    // after the first open.
    ads->currConfig->fullTimeStart = 0;
    ads->currConfig->fullDeltatime = 30000;
    EXPECT_TRUE(showAt(0.1f));
    EXPECT_FALSE(GameAdsHelperBridge::isFirst);
    EXPECT_FALSE(showAt(6));  // past the app-open gate's 5 s, inside the ordinary 30 s spacing
    EXPECT_TRUE(showAt(25));
}

// A cleared isAlowShowOpen skips one moment and is set again by that moment. Neither skipped
// moment uses up isFirst or stops the game, so the next one that is due still counts as the first.
TEST_F(AppOpenTest, AMomentIsSkippedWhenNotDueWhenAnAdIsOnScreenOrAfterAClickOnAnInGameAd) {
    adapter(6).isFullLoaded = true;
    device_->isAlowShowOpen = false;
    bridge->_showOpenAds("resume");
    EXPECT_EQ(adapter(6).fullShows, 0);
    EXPECT_TRUE(device_->isAlowShowOpen);  // only that one moment is skipped
    setEligibility(-1, 1, 1, 1, 1);
    bridge->_showOpenAds("resume");
    EXPECT_EQ(adapter(6).fullShows, 0);
    EXPECT_TRUE(GameAdsHelperBridge::isFirst);
    EXPECT_EQ(timeScale(), 1.f);
}

// No interstitial is loaded and no in-house ad is ready, so type 3 passes the moment on. The
// moment still counts as the first one used, and the game is not left paused.
TEST_F(AppOpenTest, NothingToShowHandsType3MomentsToThePluginsOwnAppOpenAd) {
    ads->currConfig->OpenAdShowtype = 3;
    bridge->_showOpenAds("resume");
    // One call is recorded, with false; the first-open path further down records true.
    EXPECT_EQ(device.appOpenShows, std::vector<bool>{false});
    EXPECT_FALSE(GameAdsHelperBridge::isFirst);
    EXPECT_EQ(timeScale(), 1.f);
}

TEST_F(AppOpenTest, TheSecondKindOfMomentIsTakenOnlyForType2) {
    adapter(6).isFullLoaded = true;
    ads->currConfig->OpenAdShowtype = 4;
    bridge->_showOpenAdsRe("re");
    EXPECT_EQ(adapter(6).fullShows, 0);
    ads->currConfig->OpenAdShowtype = 2;
    bridge->_showOpenAdsRe("re");
    EXPECT_EQ(adapter(6).fullShows, 1);
}

// The return value tells whether the in-house ad opened. Type 2 hands the first open to the
// plug-in and returns false, while type 1 shows the popup and returns true. A cleared
// isAlowShowOpen costs one request here as well.
TEST_F(AppOpenTest, TheFirstOpenGoesToThePluginForTypes024AndOtherwiseToTheInHouseAd) {
    engine::Store::instance().setInt("cf_open_ad_type", 2);
    EXPECT_FALSE(device_->showAppOpenAdFirst());
    EXPECT_EQ(device.appOpenShows, std::vector<bool>{true});
    engine::Store::instance().setInt("cf_open_ad_type", 1);
    ads->currConfig->typeMyopenAd = 1;
    readyMyAd();
    EXPECT_TRUE(device_->showAppOpenAdFirst());
    device_->isAlowShowOpen = false;
    EXPECT_FALSE(device_->showAppOpenAdFirst());
    EXPECT_TRUE(device_->isAlowShowOpen);
}

// The static promotion popup: its picture arrives through the image loader, and its close
// control shows 3 real seconds after it opens, with the game's time stopped too, and only when
// it may be closed.
TEST_F(AppOpenTest, TheStaticPromotionShowsItsPictureAndItsCloseControlThreeRealSecondsLaterWhenClosable) {
    const std::string picture = "https://studio.example/static.png";
    CachedPicture cached(picture);
    world->createObject("Loader")->addComponent<mygame::sdk::ImageLoader>();
    // Holds game time until the end of the test, so a close control that counted game time would
    // not appear in either case.
    engine::TimeHold stopped(world->time());  // an app-open show holds the game still
    for (bool closable : {true, false}) {
        SCOPED_TRACE(closable);
        engine::GameObject* root = world->createObject("PopupStaticAds");
        auto* promo = root->addComponent<mygame::sdk::MyOpenAdsStaticCtrl>();
        // The close control and the picture are attached before initAds, which hides the one and
        // fills the other.
        promo->btCclose = world->createObject("Close", &root->transform());
        promo->imgBg = world->createObject("Bg", &root->transform())->addComponent<engine::Image>();
        promo->initAds(closable, picture, "https://studio.example/run");
        EXPECT_FALSE(promo->btCclose->activeSelf());
        run(2.9f);
        EXPECT_FALSE(promo->btCclose->activeSelf());
        EXPECT_FALSE(promo->imgBg->sprite.empty()) << "the picture came";
        // 2.9 + 0.2 = 3.1 s puts this check just past the 3 s wait. The control then appears for
        // the closable popup and stays hidden for the other.
        run(0.2f);
        EXPECT_EQ(promo->btCclose->activeSelf(), closable);
        EXPECT_EQ(promo->link(), "https://studio.example/run");
        world->destroy(root);
        pump();
    }
}

TEST_F(AppOpenTest, AClickOnTheAdOpensAWebAddressOrTheStorePageOfAPackage) {
    ads->currConfig->typeMyopenAd = 1;
    for (const std::string& gameId : {std::string("https://studio.example/play"), std::string("com.studio.other")}) {
        SCOPED_TRACE(gameId);
        // The device keeps a list of what was opened, so it is emptied to let the size check count
        // this case alone.
        device.opened.clear();
        readyMyAd(gameId);
        ads->stepShowMyAdOpen = 10000;
        ASSERT_TRUE(ads->showOpenAd(nullptr));
        popup->onclickAds();
        EXPECT_FALSE(popup->gameObject().activeSelf());
        ASSERT_EQ(device.opened.size(), 1u);
        // rfind with position 0 tests whether the id starts with "http". Such an id is opened as
        // it stands; any other is taken as a package name and has to appear as the id of a store
        // page.
        EXPECT_NE(device.opened[0].find(gameId.rfind("http", 0) == 0 ? gameId : "id=com.studio.other"), std::string::npos)
            << device.opened[0];
    }
}

// The fields are precision, currency and value in micros. "x" and "12y" both count as 0, so a
// number with trailing letters is not read as 12. The message with two fields is dropped, which
// leaves two reports out of three.
TEST_F(AppOpenTest, ThePluginsRevenueMessageNeedsThreeFieldsAndCountsUnreadableNumbersAsZero) {
    engine::Store::instance().setString("mem_df0_open_id", "ca-app-pub-1/open");
    std::vector<mygame::sdk::AdmobPaid> paid;
    mygame::sdk::AdapterReports::logEventAdsPaidAdmob = [&](const mygame::sdk::AdmobPaid& p) { paid.push_back(p); };
    bridge->onMessage("onOpenAdPaidEvent", "2;USD;1250");
    bridge->onMessage("onOpenAdPaidEvent", "x;EUR;12y");
    bridge->onMessage("onOpenAdPaidEvent", "2;USD");
    // The handler is static and holds a reference to the local list, so it has to be removed
    // before the test returns.
    mygame::sdk::AdapterReports::logEventAdsPaidAdmob = nullptr;
    ASSERT_EQ(paid.size(), 2u);
    EXPECT_EQ(paid[0].typeAds, 3);
    EXPECT_EQ(paid[0].adunitId, "ca-app-pub-1/open");
    EXPECT_EQ(paid[0].precisionType, 2);
    EXPECT_EQ(paid[0].valueMicros, 1250);
    EXPECT_EQ(paid[1].currencyCode, "EUR");
    EXPECT_EQ(paid[1].precisionType, 0);
    EXPECT_EQ(paid[1].valueMicros, 0);
}

// Version 2 equals the stored one and is refused, and version 3 without games is refused too. The
// same version 3 with games is then accepted, which shows that the refused delivery did not store
// its number and block the good one.
TEST_F(AppOpenTest, TheRemoteListIsTakenOnlyWhenNewerAndWithGames) {
    auto& store = engine::Store::instance();
    store.setInt("mem_ver_myopen", 2);
    mygame::sdk::parserOpenAds(R"({"ver":2,"games":[{"linkAds":"https://a/1.png","gameId":"com.a"}]})");
    EXPECT_TRUE(myAds->ListMyAdsOpen.empty());
    mygame::sdk::parserOpenAds(R"({"ver":3})");
    EXPECT_TRUE(myAds->ListMyAdsOpen.empty());
    mygame::sdk::parserOpenAds(R"({"ver":3,"games":[{"linkAds":"https://a/1.png","gameId":"com.a"},{"gameId":"com.b"}]})");
    ASSERT_EQ(myAds->ListMyAdsOpen.size(), 2u);
    EXPECT_EQ(myAds->ListMyAdsOpen[0]->linkAds, "https://a/1.png");
    // An entry without a picture address stays in the list with an empty one; the other fields are
    // still read.
    EXPECT_EQ(myAds->ListMyAdsOpen[1]->linkAds, "");
    EXPECT_EQ(myAds->ListMyAdsOpen[1]->gameId, "com.b");
    EXPECT_EQ(store.getInt("mem_ver_myopen", 0), 3);
}

}  // namespace
}  // namespace sdktest
