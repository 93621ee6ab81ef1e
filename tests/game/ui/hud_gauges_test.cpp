// The HUD's gauges as the game ships them: the hero's hit points after hits, the boss bar with
// the stage's boss name after hits, the suitcase bar of a collection map after openings (and its
// clear banner only at the last one), the level track's numbers and boss mark by level, and the
// words around them: the upgrade that cannot be paid for, the result screen's percentage.
#include <gtest/gtest.h>

#include "tests/support/frame_step.h"
#include "tests/support/shipped_content.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/register.h"
#include "engine/audio/audio_device.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/fx/register.h"
#include "engine/physics/collider.h"
#include "engine/scene/render_system.h"
#include "engine/storage/store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/enemies/enemy_controller.h"
#include "game/flow/flow_types.h"
#include "game/flow/game_manager.h"
#include "game/flow/stage_controller.h"
#include "game/flow/vali_controller.h"
#include "game/player/map_controller.h"
#include "game/player/player_controller.h"
#include "game/player/player_types.h"
#include "game/save/utils.h"
#include "game/ui/game_ui_types.h"
#include "game/ui/hud_gauges.h"
#include "game/ui/list_boss_data.h"
#include "game/ui/ui_controller.h"
#include "game/ui/upgrade_menu.h"
#include "tests/game/ui/hud_scene_test.h"

namespace {

// With five levels to a stage, a slot's number is (stage - 1) * 5 + slot: stage 3, slot 5 gives
// 15. Slots before the current level are played and later ones lie ahead. The boss mark depends on
// the slot alone, so slot 5 has it whether it is ahead or current.
TEST(LevelTrack, SlotsAreNumberedOverAllStagesWithThePlayedCurrentAndBossLevelsMarked) {
    struct Case {
        int stage, level, slot;
        int number;
        TrackMark mark;
        bool boss;
    } cases[] = {
        {1, 1, 1, 1, TrackMark::Current, false}, {1, 1, 5, 5, TrackMark::Ahead, true},
        {2, 3, 1, 6, TrackMark::Played, false},  {2, 3, 3, 8, TrackMark::Current, false},
        {2, 3, 4, 9, TrackMark::Ahead, false},   {3, 5, 5, 15, TrackMark::Current, true},
        {3, 5, 4, 14, TrackMark::Played, false},
    };
    for (const Case& c : cases) {
        TrackSlot s = levelTrackSlot(c.stage, c.level, c.slot);
        EXPECT_EQ(s.number, c.number) << c.stage << "/" << c.level << " slot " << c.slot;
        EXPECT_EQ(s.mark, c.mark) << c.stage << "/" << c.level << " slot " << c.slot;
        EXPECT_EQ(s.boss, c.boss) << c.stage << "/" << c.level << " slot " << c.slot;
    }
}

TEST(Gauges, FillStaysWithinEmptyAndFullAndHitPointsNeverReadZeroWhileAlive) {
    EXPECT_FLOAT_EQ(gaugeFill(70, 100), 0.7f);
    EXPECT_FLOAT_EQ(gaugeFill(-20, 100), 0);
    EXPECT_FLOAT_EQ(gaugeFill(150, 100), 1);
    // A maximum of zero gives an empty gauge instead of a division by zero.
    EXPECT_FLOAT_EQ(gaugeFill(5, 0), 0);
    // A fraction of a point is rounded up, so 0.4 reads as 1 while the hero lives; values below
    // zero read as 0.
    EXPECT_EQ(hitPointsText(0.4f, 100), "1/100");
    EXPECT_EQ(hitPointsText(-3, 100), "0/100");
    EXPECT_EQ(hitPointsText(3, 5), "3/5");
}

using HudGaugesTest = HudSceneTest;

TEST_F(HudGaugesTest, TheHerosHitPointsGoDownWithEveryHit) {
    load(GameMode::Normal, {10});  // an enemy left, or the hero has won and takes no hit
    PlayerController* hero = world.findFirst<PlayerController>();
    // The text checked below reads "5/5", so full health is 5 and each point of damage takes a
    // fifth off the bar.
    hero->maxValue = Utils::FullHealth;
    world.frame(kStep);
    EXPECT_FLOAT_EQ(fillOf("Ingame/HeroHealth/Fill"), 1);
    EXPECT_EQ(textOf("Ingame/HeroHealth/Value"), "5/5");
    hero->TakeDamage(1);
    hero->TakeDamage(1);
    world.frame(kStep);
    // Two hits of one point leave 3 of 5, which is 0.6.
    EXPECT_FLOAT_EQ(fillOf("Ingame/HeroHealth/Fill"), 0.6f);
    EXPECT_EQ(textOf("Ingame/HeroHealth/Value"), "3/5");
    // Four points against the three left go past zero; the bar and the text must both stop at 0.
    hero->TakeDamage(4);
    world.frame(kStep);
    EXPECT_FLOAT_EQ(fillOf("Ingame/HeroHealth/Fill"), 0);
    EXPECT_EQ(textOf("Ingame/HeroHealth/Value"), "0/5");
}

TEST_F(HudGaugesTest, TheBossBarNamesTheStagesBossAndGoesDownAsItIsHitNotItsMinions) {
    // The numbers are the enemies' hit points in list order: the minion with 50 first, then the
    // boss with 500.
    load(GameMode::Boss, {50, 500});
    EXPECT_TRUE(shown("Ingame/BarBoss/Health"));
    auto list = world.resources().load<ListBossData>("UI/ListBossData");
    ASSERT_TRUE(list);
    EXPECT_EQ(textOf("Ingame/BarBoss/Name"), list->current(2).bossName);
    EXPECT_FLOAT_EQ(fillOf("Ingame/BarBoss/Health/Fill"), 1);
    auto& enemies = MapController::Instance()->listEnemies;
    // The plain pointers are taken now because the boss's entry is erased from this list further
    // down, and later entries would shift.
    EnemyController* minion = enemies[0].get();
    EnemyController* boss = enemies[1].get();
    // Both are hit before the bar is read. The boss alone gives 300 / 500 = 0.6; counting the
    // minion too would give 310 / 550, about 0.56, and the check would fail.
    minion->TakeDamage(40);
    boss->TakeDamage(200);
    world.frame(kStep);
    EXPECT_FLOAT_EQ(fillOf("Ingame/BarBoss/Health/Fill"), 0.6f);
    // The map's list drops the dead boss; the bar still reads it, empty.
    boss->TakeDamage(400);
    enemies.erase(enemies.begin() + 1);
    world.frame(kStep);
    EXPECT_FLOAT_EQ(fillOf("Ingame/BarBoss/Health/Fill"), 0);
}

TEST_F(HudGaugesTest, TheSuitcaseBarFillsAsSuitcasesOpenAndTheMapIsClearOnlyAtTheLast) {
    // No enemies are listed and three suitcases are made in the setup callback, so clearing the
    // map depends on the suitcases alone.
    load(GameMode::Collection, {}, [](engine::World& w) {
        for (int i = 0; i < 3; ++i) w.createObject("Vali" + std::to_string(i))->addComponent<ValiController>();
    });
    UIController* hud = world.findFirst<UIController>();
    // Reports the map as finished while all three suitcases are still closed; the bar must stay at
    // "0/3" and the clear banner must stay hidden.
    hud->SetBarFinish();  // the player's search finds the map empty at once
    world.frame(kStep);
    EXPECT_FLOAT_EQ(fillOf("Ingame/BarCollection/Suitcases/Fill"), 0);
    EXPECT_EQ(textOf("Ingame/BarCollection/Suitcases/Value"), "0/3");
    EXPECT_FALSE(shown("Ingame/LevelClear"));

    std::vector<ValiController*> valis = world.findAll<ValiController>();
    ASSERT_EQ(valis.size(), 3u);
    engine::GameObject* hero = &world.findFirst<PlayerController>()->gameObject();
    // The trigger handler is handed the hero's collider, so the hero gets the player's tag and a
    // collider before any suitcase is opened.
    hero->tag = "Player";
    engine::Collider& body = *hero->addComponent<engine::SphereCollider>();
    // Calls the trigger handler directly, so no physics step or movement is needed. Each suitcase
    // is opened once; the order in which they were found does not matter.
    auto open = [&](int i) { valis[i]->onTriggerEnter(body); };
    open(0);
    world.frame(kStep);
    // One third has no exact binary value, so a small tolerance is used.
    EXPECT_NEAR(fillOf("Ingame/BarCollection/Suitcases/Fill"), 1 / 3.f, 1e-6);
    EXPECT_EQ(textOf("Ingame/BarCollection/Suitcases/Value"), "1/3");
    open(1);
    world.frame(kStep);
    // Two of three open is the case just before the end: the banner has to wait for the last one.
    EXPECT_FALSE(shown("Ingame/LevelClear"));
    open(2);
    world.frame(kStep);
    EXPECT_FLOAT_EQ(fillOf("Ingame/BarCollection/Suitcases/Fill"), 1);
    EXPECT_EQ(textOf("Ingame/BarCollection/Suitcases/Value"), "3/3");
    EXPECT_TRUE(shown("Ingame/LevelClear"));
}

TEST_F(HudGaugesTest, TheLevelTrackShowsTheStagesLevelNumbersWithTheBossOnTheLast) {
    load(GameMode::Normal);
    for (int k = 1; k <= 5; ++k) {
        std::string slot = "Ingame/BarNormal/Levels/Slot" + std::to_string(k);
        // The numbers continue over the stages: 5 + k gives 6 to 10, the levels of stage 2.
        EXPECT_EQ(textOf(slot + "/Number"), std::to_string(5 + k)) << slot;
        EXPECT_EQ(shown(slot + "/Boss"), k == 5) << slot;
        // The done mark covers slots 1 to 3, which includes the current level 3, while slots 4 and
        // 5 stay without it.
        EXPECT_EQ(shown(slot + "/Done"), k <= 3) << slot;
    }
}

TEST_F(HudGaugesTest, PressingACoveredUpgradeTellsThePlayerTheMoneyIsShort) {
    // The balance is set before the scene loads, so the menu finds too little money when it
    // appears and covers the upgrade.
    Utils::SetMoney(10);
    load(GameMode::Normal, {10});
    // The stage is set by hand so that the menu can come up during the frames below.
    Singleton<GameManager>::Instance()->gameStage = GameStage::Ready;
    for (int i = 0; i < 60; ++i) world.frame(kStep);  // the upgrade menu shows after its delay
    ASSERT_TRUE(shown("Ingame/PanelMenuUpgrade/Damage/Lock"));
    // The press goes to the cover itself, not to the upgrade underneath it.
    world.input().queueClick("Hud/Ingame/PanelMenuUpgrade/Damage/Lock");
    world.frame(kStep);
    EXPECT_EQ(textOf("Error/Message"), UpgradeMenu::notEnoughMoneyText);
    // The refused press must leave the balance as it was.
    EXPECT_EQ(Utils::GetTotalMoney(), 10);
}

// The share is cut, not rounded: 2 of 3 is 66.67 and shows "66%". A map without enemies counts as
// complete, which also avoids dividing by zero, and 5 kills out of 4 stay at "100%".
TEST(ResultPercent, IsTheShareOfTheMapsEnemiesKilledRoundedDown) {
    struct Case {
        int killed, total;
        const char* shown;
    } cases[] = {{4, 4, "100%"}, {3, 4, "75%"}, {2, 3, "66%"}, {0, 4, "0%"}, {0, 0, "100%"}, {5, 4, "100%"}};
    for (const Case& c : cases) EXPECT_EQ(UIController::percentText(c.killed, c.total), c.shown) << c.killed << "/" << c.total;
}

}  // namespace
