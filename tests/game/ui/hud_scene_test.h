#pragma once
// The shipped HUD in a scene with a game manager, a hero and a map of a chosen kind and enemies:
// the fixture of the HUD's gauge and feedback tests.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/register.h"
#include "engine/audio/audio_device.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/fx/register.h"
#include "engine/scene/render_system.h"
#include "engine/storage/store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/enemies/enemy_controller.h"
#include "game/flow/flow_types.h"
#include "game/flow/game_manager.h"
#include "game/flow/stage_controller.h"
#include "game/player/map_controller.h"
#include "game/player/player_controller.h"
#include "game/player/player_types.h"
#include "game/save/utils.h"
#include "game/ui/game_ui_types.h"
#include "game/ui/ui_controller.h"
#include "tests/support/shipped_content.h"

inline constexpr float kHudTestFrame = 1 / 60.f;

// What every test of the shipped HUD needs first: silent audio, an empty store, the classes the
// HUD's content names, and no loading cover over it.
inline void prepareHudTest() {
    engine::audio::useSilentDevice();
    engine::Store::instance().openInMemory();
    engine::registerUiTypes();
    engine::registerFxTypes();
    engine::registerAnimTypes();
    game::registerFlowTypes();
    game::registerGameUiTypes();
    game::registerPlayerTypes();  // the stick
    engine::registerRenderTypes();
    UIController::isFirstLoadingFake = false;
}

class HudSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        prepareHudTest();
        StageController::Write({2, 3});
        Utils::SetStage(StageController::GetTotalLevelPass());
    }
    // The shipped HUD, a hero and a map of `mode` with the given enemies' hit points; `extra`
    // adds to the scene before its first frame.
    void load(GameMode mode, std::vector<float> enemyHitPoints = {}, std::function<void(engine::World&)> extra = {}) {
        world.registerScene("Game", [=](engine::World& w) {
            auto t = engine::loadTemplate("UI/Hud");
            ASSERT_TRUE(t);
            w.instantiate(*t);
            w.createObject("Game")->addComponent<GameManager>();
            w.createObject("Hero")->addComponent<PlayerController>();
            if (extra) extra(w);
            // The map tells the HUD its kind when it wakes: its kind is set first.
            engine::GameObject* mapObject = w.createObject("Map");
            mapObject->setActive(false);
            auto* map = mapObject->addComponent<MapController>();
            map->gameMode = mode;
            for (size_t i = 0; i < enemyHitPoints.size(); ++i) {
                auto* e = w.createObject("Enemy" + std::to_string(i))->addComponent<EnemyController>();
                map->listEnemies.emplace_back(e);
            }
            mapObject->setActive(true);
        });
        world.loadScene("Game");
        world.frame(kHudTestFrame);
        Singleton<GameManager>::Instance()->gameStage = GameStage::Start;
        auto* map = MapController::Instance();
        ASSERT_NE(map, nullptr);
        for (size_t i = 0; i < enemyHitPoints.size(); ++i)
            map->listEnemies[i]->maxValue = map->listEnemies[i]->currentsValue = enemyHitPoints[i];
        world.frame(kHudTestFrame);
    }
    float fillOf(const std::string& path) {
        engine::GameObject* o = world.findPath("Hud/" + path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->getComponent<engine::Image>()->fillAmount : -1;
    }
    std::string textOf(const std::string& path) {
        engine::GameObject* o = world.findPath("Hud/" + path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->getComponent<engine::Text>()->text() : "";
    }
    bool shown(const std::string& path) {
        engine::GameObject* o = world.findPath("Hud/" + path);
        EXPECT_NE(o, nullptr) << path;
        return o && o->activeInHierarchy();
    }

    engine::World world{testsupport::shippedContentDir()};
};

