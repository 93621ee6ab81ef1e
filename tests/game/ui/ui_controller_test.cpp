/*
 * Runs the in-game HUD inside a test world: saved values are set, the "Game" scene is loaded,
 * frames are stepped, and node texts and active flags are read back by path. Saved money, progress
 * and flags have to be in place before the load, since the HUD takes its first look from them.
 * Tests of delays sample just before and just after the expected moment, so changing a duration in
 * the HUD means changing both samples.
 */
#include "game/ui/ui_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "game/enemies/enemy_controller.h"
#include "game/player/map_controller.h"
#include "game/ui/hud_calls.h"
#include "hud_fixture.h"

namespace {

using hudtest::dt;

// Adds nothing to the shared fixture; it gives these tests their own suite name while load, run,
// shown and textAt come from HudTest.
class UIControllerTest : public hudtest::HudTest {};

TEST_F(UIControllerTest, ANewPlayersFirstHudHasTheJoystickAndNeitherUpgradesNorLevelMarks) {
    Utils::SetMoney(0);
    UIController* ui = load();
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(shown("Joystick"));
    EXPECT_EQ(textAt("Money"), "0");
    EXPECT_EQ(textAt("EnemyBar/Count"), "0");
    // Three seconds outlast the menu delay a returning player sees, so the hidden menu below is
    // not merely a late one.
    run(3);
    EXPECT_FALSE(shown("Upgrade"));
    for (int n = 1; n <= 5; ++n) {
        std::string slot = "Levels/Slot" + std::to_string(n);
        EXPECT_FALSE(shown((slot + "/Fill").c_str()));
        EXPECT_FALSE(shown((slot + "/Marker").c_str()));
    }
    EXPECT_EQ(device.reviews, 0);
}

TEST_F(UIControllerTest, AReturningPlayerSeesTheUpgradeMenuAfterTheDelayAndTheLevelsPlayed) {
    progress(2, 3);
    UIController* ui = load();
    ASSERT_NE(ui, nullptr);
    EXPECT_FALSE(shown("Joystick"));
    EXPECT_FALSE(shown("Upgrade"));
    run(1);
    EXPECT_TRUE(shown("Upgrade"));
    for (int n = 1; n <= 5; ++n) {
        std::string slot = "Levels/Slot" + std::to_string(n);
        // With level 3 stored, slots 1 to 3 are filled and slot 3 alone carries the marker.
        EXPECT_EQ(shown((slot + "/Fill").c_str()), n <= 3) << n;
        EXPECT_EQ(shown((slot + "/Marker").c_str()), n == 3) << n;
    }
    // The marker of the current level bobs between -42 and -60.
    auto* marker = world.findPath("Hud/Levels/Slot3/Marker")->getComponent<engine::RectTransform>();
    // The two samples lie half a second apart and catch opposite ends of the bob, so a changed
    // period fails here even if the range stays right.
    run(0.5f);
    EXPECT_NEAR(marker->anchoredY(), -60, 0.5f);
    run(0.5f);
    EXPECT_NEAR(marker->anchoredY(), -42, 2);
}

TEST_F(UIControllerTest, ALevelRecordAtLevelZeroShowsNoLevelMarks) {
    // Slots are numbered from 1, so a stored level of 0 matches none of them.
    StageController::Write({2, 0});
    Utils::SetStage(4);
    ASSERT_NE(load(), nullptr);
    for (int n = 1; n <= 5; ++n) EXPECT_FALSE(shown(("Levels/Slot" + std::to_string(n) + "/Marker").c_str()));
}

TEST_F(UIControllerTest, TheStoreReviewIsAskedForOnceAtTotalSix) {
    struct Case {
        int stage, level, reviews, flag;
    };
    // The total is 5 * stage - 5 + level, so the rows give 5, 6 and 7: one below, on and one above
    // the value that asks.
    for (Case c : {Case{2, 0, 0, 0}, Case{2, 1, 1, 1}, Case{2, 2, 0, 0}}) {
        SCOPED_TRACE("total " + std::to_string(5 * c.stage - 5 + c.level));
        // Without this reset the flag set by the total of 6 would still read 1 in the last row,
        // which expects 0.
        store.setInt("SHOW_POPUP_RATING_DATA_", 0);
        device.reviews = 0;
        progress(c.stage, c.level);
        load();
        EXPECT_EQ(device.reviews, c.reviews);
        EXPECT_EQ(Utils::GetShowPopupRating(), c.flag);
        EXPECT_TRUE(shown("Rating"));  // it stays until the next load
    }
    // Second part: the flag is left alone between two loads at the same total, so the second load
    // must neither ask again nor show the rating button.
    store.setInt("SHOW_POPUP_RATING_DATA_", 0);
    device.reviews = 0;
    progress(2, 1);
    load();
    load();
    EXPECT_EQ(device.reviews, 1) << "the flag stops a second request";
    EXPECT_FALSE(shown("Rating"));
}

TEST_F(UIControllerTest, TheLoadingCoverCountsToAHundredOncePerRun) {
    // The flag is static and is read while the scene starts, so it must be set before the load.
    // The scene is stepped by hand here to catch the cover at 0 %.
    UIController::isFirstLoadingFake = true;
    world.loadScene("Game");
    world.frame(dt);  // the scene is built at the end of this frame, its cover routine writes 0 %
    EXPECT_TRUE(shown("Loading"));
    EXPECT_EQ(textAt("Loading/Text"), "Loading 0%");
    // Fifty frames carry the text from 0 to 100, which is two percent a frame on average.
    for (int i = 1; i <= 50; ++i) world.frame(dt);
    EXPECT_EQ(textAt("Loading/Text"), "Loading 100%");
    // Nothing plays under the cover: game time stands still until it goes.
    const double gameTime = world.time().time;
    // The cover stays about two seconds more after reaching 100 %: still there at 1.9 s, gone at
    // 2.1 s.
    run(1.9f);
    EXPECT_TRUE(shown("Loading"));
    EXPECT_EQ(world.time().time, gameTime);
    run(0.2f);
    EXPECT_FALSE(shown("Loading"));
    EXPECT_FALSE(UIController::isFirstLoadingFake);
    EXPECT_EQ(world.time().timeScale, 1.f);
    run(0.5f);
    EXPECT_GT(world.time().time, gameTime);
    // The cover cleared the static flag when it went, so a second load in the same run starts
    // without it.
    load();
    EXPECT_FALSE(shown("Loading"));
}

TEST_F(UIControllerTest, TheLoadingCoverReleasesOnlyItsOwnPause) {
    UIController::isFirstLoadingFake = true;
    world.loadScene("Game");
    world.frame(dt);
    // Two holds now overlap on the same clock. Game time may move again only after both are
    // released, whichever ends first.
    engine::TimeHold adOnScreen(world.time());  // an ad pauses the game under the cover
    run(3.f);
    EXPECT_FALSE(shown("Loading"));
    const double gameTime = world.time().time;
    run(0.5f);
    EXPECT_EQ(world.time().time, gameTime) << "the cover's end does not resume the ad's pause";
    adOnScreen.release();
    run(0.5f);
    EXPECT_GT(world.time().time, gameTime);
}

TEST_F(UIControllerTest, LevelKindsSetTheBarsAndTheStageText) {
    progress(3, 2);
    struct Case {
        GameMode mode;
        const char* stage;
        bool normal, boss, collection, levels, contract;
        int stars;
    };
    // Each row lists what one mode shows. Tutorial is the one that hides the level slots, Boss the
    // one with a contract, and Collection the one that counts three stars and drops the enemy icon
    // and result percentage.
    for (Case c : {Case{GameMode::Normal, "STAGE 3", true, false, false, true, false, 0},
                   Case{GameMode::Tutorial, "TUTORIAL", true, false, false, false, false, 0},
                   Case{GameMode::Collection, "COLLECTION", false, false, true, true, false, 3},
                   Case{GameMode::Boss, "BOSS", false, true, false, true, true, 0}}) {
        SCOPED_TRACE(c.stage);
        // A fresh load for each mode keeps parts switched by the previous row from leaking into
        // this one.
        UIController* ui = load();
        ui->UpdateUIGameMode(c.mode);
        EXPECT_EQ(textAt("Stage"), c.stage);
        EXPECT_EQ(shown("BarNormal"), c.normal);
        EXPECT_EQ(shown("BarBoss"), c.boss);
        EXPECT_EQ(shown("BarCollection"), c.collection);
        EXPECT_EQ(shown("Levels"), c.levels);
        EXPECT_EQ(shown("Contract"), c.contract);
        EXPECT_EQ(shown("EnemyBar/Icon"), c.mode != GameMode::Collection);
        EXPECT_EQ(shown("Result/Percent"), c.mode != GameMode::Collection);
        EXPECT_EQ(ui->countStar, c.stars);
    }
}

TEST_F(UIControllerTest, TheEnemyCountFollowsTheMapsListAndClearingItShowsTheMarkAndBanner) {
    UIController* ui = load();
    auto* map = world.createObject("Map")->addComponent<MapController>();
    for (int i = 0; i < 2; ++i) map->listEnemies.emplace_back(world.createObject("Enemy")->addComponent<EnemyController>());
    ui->SetBarFinish();
    EXPECT_EQ(textAt("EnemyBar/Count"), "2");
    EXPECT_FALSE(shown("LevelClear"));

    // The two enemy objects stay in the world; emptying the list is enough, so the bar goes by the
    // list and not by living objects.
    map->listEnemies.clear();
    ui->SetBarFinish();
    EXPECT_FALSE(shown("EnemyBar/Count"));
    EXPECT_TRUE(shown("EnemyBar/Cleared"));
    EXPECT_TRUE(shown("LevelClear"));
}

TEST_F(UIControllerTest, MoneyShowsInFullWithAPop) {
    UIController* ui = load();
    // An amount above a thousand shows that the text is not shortened to something like 1.5K.
    Utils::SetMoney(1500);
    ui->UpdateMoney();
    EXPECT_EQ(textAt("Money"), "1500");
    engine::Transform& t = world.findPath("Hud/Money")->transform();
    // The pop is near its peak of 1.15 after 0.25 s and back at normal size by 0.4 s.
    run(0.25f);
    EXPECT_NEAR(t.localScale().x, 1.15f, 0.01f);
    run(0.15f);
    EXPECT_NEAR(t.localScale().x, 1.f, 0.001f);
}

TEST_F(UIControllerTest, TwoErrorsInARowShowTheLastTextAndEachShrinksOnItsOwnTime) {
    UIController* ui = load();
    engine::Transform& popup = world.findPath("Hud/Error")->transform();
    ui->PopupError("Not enough money");
    run(1);
    ui->PopupError("Not enough diamonds");
    EXPECT_EQ(textAt("Error/Message"), "Not enough diamonds");
    // The first call's shrink starts 1.65 s after it, while the second keeps it grown meanwhile.
    run(0.75f);
    EXPECT_LT(popup.localScale().x, 1.f);
    run(1.4f);
    EXPECT_NEAR(popup.localScale().x, 0.f, 0.001f);
    // The popup vanishes by scale alone; its object stays active.
    EXPECT_TRUE(shown("Error"));
}

TEST_F(UIControllerTest, TheSpecialGunTimerCountsDownAndHides) {
    UIController* ui = load();
    ui->UpdateInfoItemGun(5);
    EXPECT_TRUE(shown("ItemGun"));
    std::vector<std::string> seen;
    auto* img = world.findPath("Hud/ItemGun")->getComponent<engine::Image>();
    int frames = 0;
    // The frame limit ends the loop if the timer never hides.
    while (shown("ItemGun") && frames < 600) {
        std::string t = textAt("ItemGun/Time");
        // Storing a text only when it differs from the last one reduces hundreds of frames to the
        // sequence of numbers shown.
        if (seen.empty() || seen.back() != t) seen.push_back(t);
        EXPECT_LE(img->fillAmount, 1.f);
        world.frame(dt);
        ++frames;
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
    EXPECT_NEAR(frames * dt, 5, 0.1f);
}

TEST_F(UIControllerTest, ASecondGunPickedUpRunsItsOwnTimeWithOnePulse) {
    UIController* ui = load();
    ui->UpdateInfoItemGun(5);
    run(3);
    ui->UpdateInfoItemGun(5);
    // Six seconds in: the first gun ended at 5, the second started at 3 and ends at 8, which
    // leaves the 2 read below.
    run(3);  // the first gun's five seconds are over; the second's are not
    EXPECT_TRUE(shown("ItemGun"));
    EXPECT_EQ(textAt("ItemGun/Time"), "2");
    // The return value counts the tweens stopped. One means the second pickup did not stack
    // another pulse on the first.
    EXPECT_EQ(engine::tween::kill(world.findPath("Hud/ItemGun/Pulse")->transform()), 1);
    run(2.2f);
    EXPECT_FALSE(shown("ItemGun"));
}

TEST_F(UIControllerTest, TheBossRewardOpensTwoSecondsAfterTheBossFalls) {
    UIController* ui = load();
    ui->startCoroutine(ui->DelayShowPanelReward());
    run(1.9f);
    EXPECT_FALSE(shown("Reward"));
    run(0.2f);
    EXPECT_TRUE(shown("Reward"));
}

TEST_F(UIControllerTest, HudButtonsOpenSettingsAndTheShop) {
    load();
    world.findPath("Hud/Setting")->getComponent<engine::Button>()->click();
    EXPECT_TRUE(shown("Settings"));
    world.findPath("Hud/Shop")->getComponent<engine::Button>()->click();
    EXPECT_TRUE(shown("ShopPanel"));
    EXPECT_FALSE(shown("Ingame"));
    world.findPath("Hud/Rating")->getComponent<engine::Button>()->click();
    EXPECT_EQ(device.reviews, 1);
}

TEST_F(UIControllerTest, TheEarnedMoneyCountsUpInOneSecondAndHolds) {
    UIController* ui = load();
    run(3);  // the start-up count of nothing earned has ended
    // Halfway from 37 to 74 is 55.5, so either rounding is accepted. That value is read one second
    // after the start and the full one half a second later, so the counting begins about half a
    // second in.
    ui->startCoroutine(ui->MoneyPlusText(1, ui->txt_earnMoney, 37, 74));
    run(0.5f);
    run(0.5f);
    std::string half = textAt("Result/Earn");
    EXPECT_TRUE(half == "+55" || half == "+56") << half;
    run(0.5f);
    EXPECT_EQ(textAt("Result/Earn"), "+74");
    run(1);
    EXPECT_EQ(textAt("Result/Earn"), "+74");
}

}  // namespace

TEST_F(UIControllerTest, MenuMessagesReachTheHudWhenTheSceneHasOne) {
    load();
    // The capture has to exist before the call, or a message logged by it would be missed and the
    // last check would prove nothing.
    engine::log::Capture log;
    hud::PopupError("Not enough money buy weapon");
    run(0.1f);
    EXPECT_TRUE(shown("Error"));
    EXPECT_EQ(textAt("Error/Message"), "Not enough money buy weapon");
    EXPECT_FALSE(log.contains("PopupError: "));  // logged only where no HUD could show it
}
