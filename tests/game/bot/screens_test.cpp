// The autoplayer's presses on the end screens of the test HUD, made as clicks through the input.
#include <gtest/gtest.h>

#include "game/bot/auto_player.h"
#include "game/flow/game_manager.h"
#include "tests/game/ui/hud_fixture.h"

namespace {

class BotScreensTest : public hudtest::HudTest {
protected:
    GameManager* game() { return world.findFirst<GameManager>(); }
    // The test HUD stacks its buttons in the middle; the offer's two are set apart, as on screen.
    void loadApart() {
        load();
        world.findPath("Hud/WaitContinue/No")->getComponent<engine::RectTransform>()->anchoredPosition = {0, -400};
    }
    // The player dies in the middle of level 3: the continue offer opens half a second later.
    void die() {
        game()->gameStage = GameStage::Start;
        game()->CheckAdsShowPopup(true);
    }
    bool sceneReloaded(engine::Ref<engine::GameObject>& hud) { return !hud; }
};

TEST_F(BotScreensTest, TakesTheContinueAndTheLevelRestartsWithFullHealth) {
    addSdk(true);  // rewards pay at once
    progress(1, 3);
    AutoPlayer* bot = AutoPlayer::Install(world, 1);
    bot->screens().continueChance = 1;
    loadApart();
    Utils::SetValueHealth(0);
    die();
    engine::Ref<engine::GameObject> hud(world.findPath("Hud"));
    run(0.5f + bot::Screens::kThink + 0.1f);
    EXPECT_TRUE(sceneReloaded(hud) || game()->gameStage == GameStage::Resum);
    EXPECT_EQ(Utils::GetCurrentValueHealth(), 5);
    EXPECT_EQ(StageController::Read().level, 3);  // the same level again
}

TEST_F(BotScreensTest, RefusesTheContinueThenPressesReplayOnTheResultScreen) {
    addSdk(true);
    progress(1, 3);
    AutoPlayer* bot = AutoPlayer::Install(world, 1);
    bot->screens().continueChance = 0;
    loadApart();
    die();
    run(0.5f + bot::Screens::kThink + 0.1f);
    EXPECT_EQ(game()->gameStage, GameStage::GameOver);
    EXPECT_FALSE(shown("WaitContinue"));
    EXPECT_EQ(StageController::Read().level, 1);  // the stage starts again
    // The result screen opens a second later, its replay button a second after that.
    engine::Ref<engine::GameObject> hud(world.findPath("Hud"));
    run(1.1f);
    ASSERT_TRUE(shown("Result"));
    run(1 + bot::Screens::kThink + 0.2f);
    EXPECT_TRUE(sceneReloaded(hud));
}

}  // namespace
