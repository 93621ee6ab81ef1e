/*
 * Drives the GameManager through whole scene loads and checks what each load and each outcome
 * leaves behind. Progress lives in the in-memory store: a map number, a stage and level record, a
 * colour step, health and enemy growth totals. A test sets these values, loads the scene so that a
 * new manager reads them, calls an outcome such as GameCompleted, and checks the store, the loaded
 * map, the materials or the recorded analytics events. Values written by one load are the input of
 * the next, so the order of calls within a test matters.
 */
#include "game/flow/game_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/content_error.h"
#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/storage/store.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_system.h"
#include "game/flow/flow_types.h"
#include "game/flow/stage_controller.h"
#include "game/save/utils.h"
#include "sdk/services/analytic_common_param.h"
#include "sdk/services/analytics_sink.h"
#include "tests/support/frame_step.h"

namespace {

// The analytics events the game sends, by name, in order.
struct EventRecorder : mygame::sdk::AnalyticsSink {
    std::vector<std::string> names;
    // Parameters are dropped; the tests compare names and their order only.
    void logEvent(const std::string& name, const mygame::sdk::EventParams&) override { names.push_back(name); }
};

// The scene "Game" with a manager whose colour k of either table is (k/10, 0, 0), and the maps
// that exist in this fixture.
class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        store.openInMemory();
        game::registerFlowTypes();
        engine::registerUiTypes();
        // Loading a number outside this list takes the missing-map path unless the test adds the
        // map itself.
        for (int n : {0, 1, 4, 7, 9}) addMap(n);
        putMaterials();
        // The template is compiled anew on each load, so a change to extraFields takes effect at
        // the next load.
        world.registerScene("Game", [this](engine::World& w) { w.instantiate(*managerTemplate()); });
        mygame::sdk::AnalyticsSinks::engine = &events;
    }
    // The sink pointer is global and points into this fixture, so it must be cleared before the
    // fixture is destroyed.
    void TearDown() override { mygame::sdk::AnalyticsSinks::engine = nullptr; }
    void putMaterials() {
        world.resources().put<engine::Material>("Materials/Ground", ground);
        world.resources().put<engine::Material>("Materials/Wall", wall);
    }
    void addMap(int n) {
        engine::Json j = {{"name", "Map " + std::to_string(n)}};
        world.resources().put<engine::Template>("Level/Stage " + std::to_string(n), compile(j));
    }
    std::shared_ptr<engine::Template> compile(const engine::Json& j) {
        return engine::Template::compile(j, "test", world.resources(), world.layers());
    }
    std::shared_ptr<engine::Template> managerTemplate() {
        engine::Json colours = engine::Json::array();
        for (int k = 0; k < 7; ++k) colours.push_back({k / 10.0, 0, 0});
        engine::Json manager = {{"type", "GameManager"},          {"colorsGround", colours},
                                {"colorsWall", colours},            {"materialGroundRenderer", "Materials/Ground"},
                                {"materialWallRenderer", "Materials/Wall"}};
        for (auto& [field, value] : extraFields.items()) manager[field] = value;
        // Set after the extra fields, so a test cannot replace the banner by accident.
        manager["bgbanner"] = "Banner";
        return compile({{"name", "GameManager"},
                        {"components", {manager}},
                        {"children", {{{"name", "Banner"}, {"components", {{{"type", "RectTransform"}}}}}}}});
    }
    // Loads the scene "Game" and returns its manager.
    GameManager* load() {
        // Each load builds a new manager, so a pointer from an earlier load must not be used after
        // this.
        world.loadScene("Game");
        world.frame(kStep);
        return world.findFirst<GameManager>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(kStep);
    }
    void record(int stage, int level) { StageController::Write({stage, level}); }
    // The fallback text keeps a record that was never written apart from an empty one.
    std::string stored() const { return store.getString("stageData", "<absent>"); }
    bool mapLoaded(int n) const { return world.findObject("Map " + std::to_string(n)) != nullptr; }

    engine::Store& store = engine::Store::instance();
    engine::World world;
    engine::Json extraFields = engine::Json::object();
    EventRecorder events;
    std::shared_ptr<engine::Material> ground = std::make_shared<engine::Material>();
    std::shared_ptr<engine::Material> wall = std::make_shared<engine::Material>();
};

TEST_F(GameManagerTest, NewPlayerLoadsMapZeroReady) {
    GameManager* gm = load();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->gameStage, GameStage::Ready);
    EXPECT_TRUE(mapLoaded(0));
    EXPECT_EQ(gm->map->name, "Map 0");
    EXPECT_EQ(Utils::GetStage(), 0);
    // The load itself moves the colour step on from 0 to 1.
    EXPECT_EQ(Utils::GetCountStage(), 1);
    EXPECT_EQ(world.time().targetFrameRate, 60);
    // No record existed before, so the load has written the starting one: stage 1, level 0.
    EXPECT_EQ(stored(), R"({"stage":1,"level":0})");

    // The first press sets Start and then starts the game; before that it does nothing.
    gm->GameStart();
    EXPECT_TRUE(events.names.empty());
    gm->gameStage = GameStage::Start;
    gm->GameStart();
    EXPECT_EQ(events.names, std::vector<std::string>{"stage_001_level_000_play"});
}

TEST_F(GameManagerTest, TheBannerStripHangsFromTheTopAndHidesWithoutAds) {
    world.input().setScreenSize(1080, 1920);
    engine::Screen::setDpi(320);
    engine::Screen::setSafeArea({0, 0, 1080, 1840});
    // Flags 2 and 4 hide the strip; 1 alone does not. The strip's placement is the same in either
    // case.
    struct Case {
        int removeAdsFlags;
        bool shown;
    } cases[] = {{0, true}, {1, true}, {2, false}, {4, false}};
    for (const Case& c : cases) {
        store.setInt("key_mem_rm_ads", c.removeAdsFlags);
        GameManager* gm = load();
        ASSERT_TRUE(gm->bgbanner);
        const engine::RectTransform& strip = *gm->bgbanner;
        // 320 dpi: 100 pixels of banner, and 80 of notch above the safe area.
        EXPECT_FLOAT_EQ(strip.anchorMin.x, 0);
        // Banner and notch take 180 of 1920 pixels, so the strip begins at 0.90625 of the height;
        // with zero size and offset below, the anchors alone define it.
        EXPECT_FLOAT_EQ(strip.anchorMin.y, 1 - 180.f / 1920);
        EXPECT_EQ(strip.anchorMax, (engine::Vec2{1, 1}));
        EXPECT_EQ(strip.sizeDelta, (engine::Vec2{0, 0}));
        EXPECT_EQ(strip.anchoredPosition, (engine::Vec2{0, 0}));
        EXPECT_EQ(strip.gameObject().activeSelf(), c.shown) << c.removeAdsFlags;
    }
    // The screen settings are static and would otherwise carry over into later tests.
    engine::Screen::setDpi(160);
    engine::Screen::resetSafeArea();
}

TEST_F(GameManagerTest, EachLoadClearsTheLevelsMoneyCounters) {
    mygame::sdk::AnalyticCommonParam::setSpendMoneyBuyGun(300);
    mygame::sdk::AnalyticCommonParam::setTotalEarnMoney(120);
    load();
    EXPECT_EQ(mygame::sdk::AnalyticCommonParam::spendMoneyBuyGun(), 0);
    EXPECT_EQ(mygame::sdk::AnalyticCommonParam::totalEarnMoney(), 0);
}

TEST_F(GameManagerTest, OutcomesAreLoggedWithTheLevelBeforeItMoves) {
    record(2, 4);
    load()->GameCompleted();
    load()->CheckAdsShowPopup(false);
    load()->GameContinue();
    // The win is logged as level 4 before the record moves to 5; the loss that follows therefore
    // reports level 5.
    EXPECT_EQ(events.names, (std::vector<std::string>{"stage_002_level_004_win", "stage_002_level_005_lose",
                                                      "click_btn_ads_continue"}));
}

// The enemy growth totals the restarts have added, in the order damage, health, speed, bullet speed.
std::vector<float> growth() {
    // Reads the store by key, so it sees the totals as saved; a total never written counts as 0.
    engine::Store& s = engine::Store::instance();
    return {s.getFloat("UpgradeDamage", 0), s.getFloat("ValueHealthEnemy", 0), s.getFloat("SpeedEnemy", 0),
            s.getFloat("SpeedBulletEnemy", 0)};
}

// Same order as the values returned by growth(), which lets the tests match them by index.
constexpr const char* growthFields[] = {"percentUpgradeDamageEnemyWhenResetLevel", "percentUpgradeHealthEnemyWhenResetLevel",
                                        "percentUpgradeSpeedEnemyWhenResetLevel",
                                        "percentUpgradeSpeedBulletEnemyWhenResetLevel"};

TEST_F(GameManagerTest, MapNumberAboveTheLastRestartsAtOneWithStrongerEnemies) {
    // Gives 10, 20, 30 and 40 percent, so that a field feeding the wrong total is noticed.
    for (int i = 0; i < 4; ++i) extraFields[growthFields[i]] = 10 * (i + 1);
    Utils::SetStage(61);
    record(13, 1);
    load();
    EXPECT_TRUE(mapLoaded(1));
    EXPECT_EQ(Utils::GetStage(), 1);
    // Only the map number wraps; the stage and level record goes on counting.
    EXPECT_EQ(stored(), R"({"stage":13,"level":1})");
    EXPECT_EQ(growth(), (std::vector<float>{10, 20, 30, 40}));

    // Exactly the last map number stays, and adds nothing.
    Utils::SetStage(60);
    addMap(60);
    load();
    EXPECT_TRUE(mapLoaded(60));
    EXPECT_EQ(Utils::GetStage(), 60);
    EXPECT_EQ(growth(), (std::vector<float>{10, 20, 30, 40}));
}

// The enemies grow once per pass through the maps, however often the player loses on the way.
TEST_F(GameManagerTest, ALossAfterTheRestartReplaysTheStagesFirstMapOfThisPassWithoutGrowingAgain) {
    for (const char* f : growthFields) extraFields[f] = 5;
    for (int n : {6, 56, 60}) addMap(n);
    struct Case {
        int stage, level, map;  // lost there; the map of the stage's first level in this pass
    };
    // The expected map is that of total 5 * (stage - 1) + 1: stage 14 gives 66, which is map 6,
    // and stage 25 gives 121, which is map 1 of the third pass.
    for (Case c : {Case{13, 3, 1}, Case{13, 1, 1}, Case{14, 4, 6}, Case{24, 5, 56}, Case{25, 2, 1}}) {
        record(c.stage, c.level);
        // Stores the map the player would be on: stage 14 level 4 is total 69, which is map 9.
        Utils::SetStage(StageController::MapOfTotal(5 * (c.stage - 1) + c.level));
        GameManager* gm = load();
        gm->CheckAdsShowPopup(false);
        EXPECT_EQ(gm->gameStage, GameStage::GameOver);
        EXPECT_EQ(Utils::GetStage(), c.map) << "lost at stage " << c.stage << " level " << c.level;
        load();
        EXPECT_TRUE(mapLoaded(c.map)) << "lost at stage " << c.stage << " level " << c.level;
        // The map number put back after a loss is never above 60, so the load sees no restart and
        // adds nothing.
        EXPECT_EQ(growth(), (std::vector<float>{0, 0, 0, 0})) << "lost at stage " << c.stage << " level " << c.level;
    }
    // Only the win of the last map, which stores the number past it, restarts the maps and grows them.
    record(25, 1);
    Utils::SetStage(61);
    load();
    EXPECT_TRUE(mapLoaded(1));
    EXPECT_EQ(growth(), (std::vector<float>{5, 5, 5, 5}));
    // The load before stored map 1 in place of 61, so loading again is no second restart.
    load();
    EXPECT_EQ(growth(), (std::vector<float>{5, 5, 5, 5}));
}

TEST(StageControllerMaps, ALevelTotalPlaysItsMapOfTheCurrentPass) {
    // Totals from 1 up wrap in steps of 60 onto maps 1 to 60, so 120 gives 60 and not 0; map 0
    // belongs to total 0 alone.
    for (auto [total, map] : {std::pair{0, 0}, {1, 1}, {60, 60}, {61, 1}, {66, 6}, {120, 60}, {121, 1}})
        EXPECT_EQ(StageController::MapOfTotal(total), map) << "total " << total;
}

TEST_F(GameManagerTest, ColourStepCyclesAndEveryFifthMapHasItsOwnGround) {
    struct Case {
        int step, map;
        float ground, wall;
        int next;
    } cases[] = {
        {0, 0, 0.0f, 0.0f, 1}, {5, 1, 0.5f, 0.5f, 6}, {6, 7, 0.0f, 0.0f, 1},
        {9, 0, 0.0f, 0.0f, 1}, {2, 4, 0.6f, 0.2f, 3}, {3, 9, 0.6f, 0.3f, 4},
    };
    for (const Case& c : cases) {
        Utils::SetCountStage(c.step);
        Utils::SetStage(c.map);
        load();
        EXPECT_FLOAT_EQ(ground->getColor("_Color").r, c.ground) << c.step << " " << c.map;
        EXPECT_FLOAT_EQ(wall->getColor("_Color").r, c.wall) << c.step << " " << c.map;
        EXPECT_EQ(Utils::GetCountStage(), c.next);
    }
}

TEST_F(GameManagerTest, ColourIsReadFromTheMapNumberBeforeItWraps) {
    // 64 + 1 is a multiple of five: the ground takes the seventh colour although map 1 loads.
    Utils::SetStage(64);
    Utils::SetCountStage(1);
    load();
    EXPECT_FLOAT_EQ(ground->getColor("_Color").r, 0.6f);
    EXPECT_TRUE(mapLoaded(1));
}

TEST_F(GameManagerTest, WinningKeepsHealthInsideAStageAndRefillsItAfterTheFifthLevel) {
    record(2, 4);
    Utils::SetValueHealth(3);
    GameManager* gm = load();
    gm->GameCompleted();
    EXPECT_EQ(gm->gameStage, GameStage::GameCompleted);
    EXPECT_EQ(stored(), R"({"stage":2,"level":5})");
    // Ninety frames outlast the refill delay seen below, so an unchanged 3 means that no refill
    // was started.
    frames(90);
    EXPECT_EQ(Utils::GetCurrentValueHealth(), 3.f);

    gm = load();
    gm->GameCompleted();
    // Level 5 is the last of a stage, so the win moves on to level 1 of the next.
    EXPECT_EQ(stored(), R"({"stage":3,"level":1})");
    // The refill comes late: health is still 3 after 58 frames and full at 5 by frame 61.
    frames(58);
    EXPECT_EQ(Utils::GetCurrentValueHealth(), 3.f);
    frames(3);
    EXPECT_EQ(Utils::GetCurrentValueHealth(), 5.f);
}

// Each win counts towards the difficulty window; the load after a full window classifies the
// player and starts the window again.
TEST_F(GameManagerTest, WinsFeedTheDifficultyWindowThatEachLoadChecks) {
    for (int win = 1; win <= 4; ++win) {
        load()->GameCompleted();
        // The loads in between must not reset the count; it reaches 4 before the window is full.
        EXPECT_EQ(store.getInt("CURRENT_LEVEL_PASS_CONFIG_FIREBASE_", -1), win);
    }
    store.setFloat("PERCENT_TYPE_PLAYER_VERY_EASY_", -20);
    load();
    EXPECT_EQ(store.getInt("CURRENT_LEVEL_PASS_CONFIG_FIREBASE_", -1), 0);
    // The percentage set for this class of player becomes the enemy damage value, which shows
    // which class was chosen.
    EXPECT_EQ(store.getFloat("VALUE_DAMAGE_ENEMY_DATA_CONFIG_FIREBASE_", 0), -20.f);
}

TEST_F(GameManagerTest, NewPlayersFirstWinGoesToLevelOne) {
    GameManager* gm = load();
    gm->GameCompleted();
    EXPECT_EQ(stored(), R"({"stage":1,"level":1})");
}

TEST_F(GameManagerTest, DeathOpensTheContinueOfferAndAContinueReplaysTheSameLevel) {
    Utils::SetStage(7);
    record(2, 2);
    Utils::SetValueHealth(0);
    GameManager* gm = load();
    // Stands in for the player's death, which this scene has no player to cause.
    gm->gameStage = GameStage::GameOver;
    gm->CheckAdsShowPopup(true);
    EXPECT_EQ(gm->gameStage, GameStage::WaitContinue);
    // While the offer is open the record stays as it was, so a continue can replay the same level.
    EXPECT_EQ(stored(), R"({"stage":2,"level":2})");

    // The reload is delayed, so the count is compared: unchanged five frames after the continue,
    // one higher after seven.
    uint64_t loads = world.sceneLoadCount();
    gm->GameContinue();
    EXPECT_EQ(gm->gameStage, GameStage::Resum);
    EXPECT_EQ(Utils::GetCurrentValueHealth(), 5.f);
    EXPECT_EQ(store.getInt("IsShowItemTakeGun", 0), 1);
    frames(5);
    EXPECT_EQ(world.sceneLoadCount(), loads);
    frames(2);
    EXPECT_EQ(world.sceneLoadCount(), loads + 1);
    // The reload replaced the scene's manager, so gm must not be used from here on.
    GameManager* again = world.findFirst<GameManager>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->gameStage, GameStage::Ready);
    EXPECT_TRUE(mapLoaded(7));
    EXPECT_EQ(Utils::GetStage(), 7);
    EXPECT_EQ(stored(), R"({"stage":2,"level":2})");
}

TEST_F(GameManagerTest, PauseSetsPause) {
    GameManager* gm = load();
    gm->GamePause();
    EXPECT_EQ(gm->gameStage, GameStage::Pause);
}

TEST_F(GameManagerTest, AMissingMapLogsStageNullAndPlaysTheRestartMap) {
    Utils::SetStage(37);
    engine::log::Capture log;
    GameManager* gm = load();
    EXPECT_TRUE(log.contains("Stage Null"));
    EXPECT_TRUE(mapLoaded(1));
    ASSERT_TRUE(gm->map);
    // The stored number stays at 37 although map 1 is played instead.
    EXPECT_EQ(Utils::GetStage(), 37);
}

TEST_F(GameManagerTest, WithNoMapAtAllTheSceneRunsWithout) {
    world.resources().clear();
    // Clearing removed the materials together with the maps; they are put back so that only the
    // maps are absent, the fallback map 1 included.
    putMaterials();
    engine::log::Capture log;
    GameManager* gm = load();
    EXPECT_TRUE(log.contains("Stage Null"));
    EXPECT_FALSE(gm->map);
    EXPECT_EQ(gm->gameStage, GameStage::Ready);
}

// A broken map is a fault of whoever made it: it reaches the program with its file, and no other
// map is played in its place. Only a missing map falls back (for players), with a warning.
TEST_F(GameManagerTest, BrokenMapTemplateStopsTheLoadWithItsFile) {
    std::string dir = ::testing::TempDir() + "/broken_map_content";
    std::filesystem::create_directories(dir + "/Level");
    {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the load reads it.
        std::ofstream(dir + "/Level/Stage 2.json") << "{ not json";
    }
    world.resources().setContentDir(dir);
    // Later checks expect map 7 from SetUp to be gone once the content directory is set, so
    // whatever is still needed is registered again.
    putMaterials();
    for (int n : {0, 1}) addMap(n);
    Utils::SetStage(2);
    try {
        load();
        FAIL() << "a broken map was loaded";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(e.file().find("Stage 2.json"), std::string::npos) << e.what();
    }
    // Map 1 was available, so its absence shows that the fallback was not taken.
    EXPECT_FALSE(mapLoaded(1));

    Utils::SetStage(7);  // no such map at all
    engine::log::Capture log;
    GameManager* gm = load();
    EXPECT_TRUE(log.contains("Stage Null"));
    EXPECT_TRUE(log.contains("map 7 is missing; playing map 1"));
    EXPECT_EQ(gm->missingMap, 7);
    EXPECT_TRUE(mapLoaded(1));
}

TEST_F(GameManagerTest, TestSwitchAlwaysLoadsItsMapWithoutTheRangeCheck) {
    extraFields = {{"isGetMapTest", true}, {"indexMapTest", 4}};
    Utils::SetStage(61);
    GameManager* gm = load();
    EXPECT_TRUE(gm->isGetMapTest);
    EXPECT_TRUE(mapLoaded(4));
    // The test index also replaces the stored 61, without the wrap to map 1.
    EXPECT_EQ(Utils::GetStage(), 4);

    extraFields = {{"isGetMapTest", true}, {"indexMapTest", 75}};
    engine::log::Capture log;
    load();
    // 75 is above the last map but is stored unchanged, as the test switch skips the wrap.
    EXPECT_EQ(Utils::GetStage(), 75);
    EXPECT_TRUE(log.contains("Stage Null"));
}

TEST_F(GameManagerTest, LevelEventNamesPadToThreeDigits) {
    record(2, 3);
    EXPECT_EQ(GameManager::LevelEventName("play"), "stage_002_level_003_play");
    // Three digits are a minimum width: a longer stage number is written in full, not cut.
    record(1234, 5);
    EXPECT_EQ(GameManager::LevelEventName("win"), "stage_1234_level_005_win");
}

}  // namespace
