// The result screen and the continue offer, opened by the game manager through the HUD.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/game_manager.h"
#include "game/player/player_controller.h"
#include "game/ui/game_completed.h"
#include "game/ui/game_wait_continue.h"
#include "hud_fixture.h"
#include "sdk/services/analytic_common_param.h"

namespace {

using hudtest::dt;

// Plays the end of a level through the real scene: the tests set the game stage, report a win or a
// loss to the game manager, then press HUD buttons by path and read what is shown.
class EndScreensTest : public hudtest::HudTest {
protected:
    GameManager* game() { return world.findFirst<GameManager>(); }
    void press(const char* path) { world.findPath(std::string("Hud/") + path)->getComponent<engine::Button>()->click(); }
    // The SDK with one test network (ads not removed): it has an interstitial and a rewarded ad
    // ready and answers as the test tells it.
    sdktest::TestAdapter& addSdkWithNetwork() {
        using namespace mygame::sdk;
        sdktest::TestAdapter* network = nullptr;
        // The adapter is created inside the callback, where the SDK object and its helper are at
        // hand, and its address is kept so the test can drive it afterwards.
        AdsHelper* ads = addSdk(false, [&](engine::GameObject& sdk, AdsHelper& helper) {
            network = sdk.addComponent<sdktest::TestAdapter>();
            network->adsType = network::IronSource;
            network->advhelper = &helper;
            helper.adsIron = network;
        });
        world.frame(dt);
        // The network has to be named in the configuration before initAllLists() is called, and
        // the ads are marked as loaded only after that.
        ads->currConfig->giftStepShowCircle = {network::IronSource};
        ads->initAllLists();
        network->isFullLoaded = network->isGiftLoaded = true;
        return *network;
    }
    // Loads the level, plays for a while and dies: the continue offer opens.
    void dieInPlay() {
        load();
        run(3);
        // The stage is set by hand so that the loss counts as one during play. Passing true asks
        // for the continue offer; false, as used in other tests, goes to the result.
        game()->gameStage = GameStage::Start;
        game()->CheckAdsShowPopup(true);
    }
    size_t lossesLogged() const {
        size_t n = 0;
        // Counts by the end of the event name, so a loss is found whatever the name begins with.
        for (const auto& e : events.events) n += e.first.ends_with("_lose");
        return n;
    }
    // Counts the scene loads from now on.
    int loadsAfter(float seconds) {
        engine::GameObject* hud = world.findPath("Hud");
        // The reference turns empty when its object is destroyed, and a scene load destroys the
        // old HUD. The result is therefore 0 or 1: several loads in the same time still give 1.
        engine::Ref<engine::GameObject> before(hud);
        run(seconds);
        return before ? 0 : 1;
    }
};

TEST_F(EndScreensTest, PlayStartingSwapsTheBetweenLevelsMenuForTheJoystick) {
    progress(1, 3);
    load();
    run(1);
    ASSERT_TRUE(shown("Upgrade"));
    game()->gameStage = GameStage::Start;
    game()->GameStart();
    EXPECT_TRUE(shown("Joystick"));
    EXPECT_FALSE(shown("Upgrade"));
    EXPECT_FALSE(shown("Shop"));
    EXPECT_FALSE(shown("Levels"));
}

TEST_F(EndScreensTest, ALostLevelWithoutMoneyShowsNoStarsAndReplayAfterOneSecond) {
    progress(1, 3);
    load();
    run(3);
    game()->gameStage = GameStage::Start;
    game()->CheckAdsShowPopup(false);
    // The result screen opens about a second after the loss. Its button follows one second later,
    // so it is still hidden after a further 0.9 s and visible after 1.1 s.
    run(1);
    EXPECT_TRUE(shown("Result"));
    EXPECT_FALSE(shown("Ingame"));
    EXPECT_EQ(textAt("Result/Title"), "LEVEL FAILED!");
    EXPECT_EQ(textAt("Result/Continue/ButtonLabel"), "REPLAY");
    EXPECT_EQ(textAt("Result/CountEnemy"), "0/0");
    run(0.9f);
    EXPECT_FALSE(shown("Result/Continue"));
    run(0.2f);
    EXPECT_TRUE(shown("Result/Continue"));
    // Enough time for stars or a bonus to appear, so their absence is not just a delay.
    run(3);
    for (const char* star : {"Result/Star1", "Result/Star2", "Result/Star3"}) EXPECT_FALSE(shown(star));
    EXPECT_FALSE(shown("Result/Bonus"));
    EXPECT_EQ(textAt("Result/Earn"), "+0");
}

TEST_F(EndScreensTest, AWonLevelLightsThreeStarsAndTheBonusPaidDoublesTheEarnings) {
    addSdk(true);
    load();
    // 37 picked up in this attempt, by the player; the analytics counter is not the source.
    auto* player = world.createObject("Player")->addComponent<PlayerController>();
    world.frame(dt);  // its start zeroes the attempt's earnings
    player->countEarnMoney = 37;
    // A different number on purpose: if the screen read the analytics counter it would show +5
    // instead of +37.
    mygame::sdk::AnalyticCommonParam::setTotalEarnMoney(5);
    Utils::SetMoney(37);
    game()->gameStage = GameStage::Start;
    game()->GameCompleted();
    run(1);
    EXPECT_TRUE(shown("Result"));
    EXPECT_EQ(textAt("Result/Title"), "LEVEL COMPLETED!");
    EXPECT_EQ(textAt("Result/Continue/ButtonLabel"), "CONTINUE");
    run(1.7f);
    for (const char* star : {"Result/Star1", "Result/Star2", "Result/Star3"}) EXPECT_TRUE(shown(star)) << star;
    EXPECT_EQ(textAt("Result/Earn"), "+37");
    EXPECT_TRUE(shown("Result/Bonus"));
    // Continue is held back while the bonus is on offer; it appears only after the bonus has been
    // taken and counted.
    EXPECT_FALSE(shown("Result/Continue"));

    press("Result/Bonus");
    // The bonus pays the 37 of this attempt once more, 37 + 37 = 74. The saved total changes at
    // the press, before the number on the screen has finished counting.
    EXPECT_EQ(Utils::GetTotalMoney(), 74);
    EXPECT_EQ(textAt("Money"), "74");
    EXPECT_EQ(events.count("click_x2_money"), 1u);
    EXPECT_FALSE(shown("Result/Bonus"));
    EXPECT_TRUE(world.findFirst<GameCompleted>()->isWatchAdsBonus);
    std::vector<std::string> counted;
    for (int i = 0; i < 120; ++i) {
        world.frame(dt);
        // Keeps a text only when it differs from the one before, so the list holds the steps of
        // the count and not one entry per frame.
        if (counted.empty() || counted.back() != textAt("Result/Earn")) counted.push_back(textAt("Result/Earn"));
    }
    ASSERT_FALSE(counted.empty());
    EXPECT_EQ(counted.front(), "+37");
    EXPECT_EQ(counted.back(), "+74");
    EXPECT_GT(counted.size(), 10u) << "it counts up, not in one jump";

    run(1);
    EXPECT_TRUE(shown("Result/Continue"));
    press("Result/Continue");
    EXPECT_EQ(loadsAfter(dt), 1) << "the next attempt starts at once";
}

TEST_F(EndScreensTest, TheCountdownShowsFiveTwiceThenLosesTheLevel) {
    progress(1, 3);
    dieInPlay();
    EXPECT_EQ(game()->gameStage, GameStage::WaitContinue);
    run(0.5f);
    ASSERT_TRUE(shown("WaitContinue"));
    std::vector<std::string> seen;
    // Samples once a second starting half a second in, away from the moments when the number
    // changes. There is no wait after the seventh sample, so the checks below look at the state at
    // that last one.
    for (int s = 0; s <= 6; ++s) {
        seen.push_back(textAt("WaitContinue/Count"));
        if (s < 6) run(1);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"5", "5", "4", "3", "2", "1", "0"}));
    EXPECT_EQ(game()->gameStage, GameStage::GameOver);
    // The loss sends the record back from level 3 to level 1.
    EXPECT_EQ(StageController::GetCurrentLevel(), 1);
}

TEST_F(EndScreensTest, ContinuePressedAfterTheTimeOutDoesNothing) {
    addSdk(true);
    dieInPlay();
    // Just past the end of the countdown. The offer is still on the screen for a moment, so its
    // button can be pressed although the level is already lost.
    run(6.6f);
    ASSERT_EQ(game()->gameStage, GameStage::GameOver);
    press("WaitContinue/Continue");
    EXPECT_EQ(game()->gameStage, GameStage::GameOver);
    EXPECT_EQ(events.count("click_btn_ads_continue"), 0u);
}

TEST_F(EndScreensTest, WithAdsSwitchedOffContinueRestartsTheLevelAtOnce) {
    addSdk(true);
    progress(2, 4);
    dieInPlay();
    run(1);
    press("WaitContinue/Continue");
    // The stage changes within the press itself; the reload is only looked for afterwards.
    EXPECT_EQ(game()->gameStage, GameStage::Resum);
    EXPECT_EQ(loadsAfter(0.2f), 1);
    // Continuing keeps level 4, unlike a loss, which goes back to level 1, and the health is at 5
    // again.
    EXPECT_EQ(StageController::GetCurrentLevel(), 4);
    EXPECT_FLOAT_EQ(Utils::GetCurrentValueHealth(), 5);
}

TEST_F(EndScreensTest, WithoutARewardedAdTheOfferSaysSoAndStillTimesOut) {
    // No SDK is added here, so there is no rewarded ad to offer.
    dieInPlay();
    run(1);
    press("WaitContinue/Continue");
    EXPECT_TRUE(shown("NoAds"));
    EXPECT_EQ(events.count("wait_continue_no_ads"), 1u);
    // Together with the second before the press this makes 6.5 s, the usual length of the
    // countdown, so the message does not hold it up.
    run(5.5f);
    EXPECT_EQ(game()->gameStage, GameStage::GameOver);
}

TEST_F(EndScreensTest, RefusingTheOfferLosesTheLevel) {
    dieInPlay();
    run(1);
    press("WaitContinue/No");
    EXPECT_FALSE(shown("WaitContinue"));
    EXPECT_EQ(events.count("click_btn_no_continue"), 1u);
    // The loss is immediate; no time is run between the press and this check.
    EXPECT_EQ(game()->gameStage, GameStage::GameOver);
}

TEST_F(EndScreensTest, TheInterstitialAfterTheResultScreenStartsTheNextAttemptOnce) {
    sdktest::TestAdapter& network = addSdkWithNetwork();
    progress(1, 3);
    load();
    game()->gameStage = GameStage::Start;
    game()->GameCompleted();
    run(2.5f);
    ASSERT_TRUE(shown("Result/Continue"));
    // The counters are read before the press, since the checks below are about how much each one
    // grows.
    const int colourStep = Utils::GetCountStage();
    const uint64_t loads = world.sceneLoadCount();
    const int fullLoads = network.fullLoads;
    press("Result/Continue");
    run(0.1f);  // AD_SHOW: the next attempt loads under the ad
    ASSERT_EQ(network.fullShows, 1);
    EXPECT_EQ(world.sceneLoadCount(), loads + 1);
    network.closeFull();  // AD_CLOSE
    run(0.2f);
    // Closing the ad must not load the scene again, as the next attempt already started when the
    // ad was shown. The colour step likewise moves by one only.
    EXPECT_EQ(world.sceneLoadCount(), loads + 1);
    EXPECT_EQ(Utils::GetCountStage(), colourStep + 1);
    // One new interstitial is requested after the shown one closes.
    EXPECT_EQ(network.fullLoads, fullLoads + 1);
}

TEST_F(EndScreensTest, RefusingAfterTheCountdownRanOutLosesTheLevelOnlyOnce) {
    progress(1, 3);
    dieInPlay();
    run(6.55f);
    ASSERT_EQ(game()->gameStage, GameStage::GameOver);
    ASSERT_TRUE(shown("WaitContinue"));  // the result screen replaces it a second later
    press("WaitContinue/No");
    game()->CheckAdsShowPopup(false);  // a loss reported twice by the game
    run(2);
    // The countdown, the late refusal and the repeated report all try to end the level, yet one
    // loss is logged. The refusal is not even counted as a click.
    EXPECT_EQ(lossesLogged(), 1u);
    EXPECT_EQ(events.count("click_btn_no_continue"), 0u);
    EXPECT_TRUE(shown("Result"));
    EXPECT_EQ(StageController::GetCurrentLevel(), 1);
}

TEST_F(EndScreensTest, ARewardedAdWhoseEndNeverArrivesLosesTheLevel) {
    sdktest::TestAdapter& network = addSdkWithNetwork();
    progress(1, 3);
    dieInPlay();
    run(1);
    press("WaitContinue/Continue");
    ASSERT_EQ(network.giftShows, 1);
    // With the second before it this also passes the normal end of the countdown, so the single
    // loss below shows that the ad's failure and the timer do not both count.
    run(6);  // the network never reports the end: the orchestrator's guard says so after 3 s
    EXPECT_EQ(game()->gameStage, GameStage::GameOver);
    EXPECT_FALSE(shown("WaitContinue"));
    EXPECT_EQ(lossesLogged(), 1u);
}

}  // namespace
