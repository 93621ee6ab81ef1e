// What a map does as it is created in the scene "Game": it collects the enemies placed in it
// and puts the player (and the camera with it) at its start.
#include <gtest/gtest.h>

#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/physics/physics_types.h"
#include "engine/storage/store.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_types.h"
#include "game/flow/flow_types.h"
#include "game/flow/game_manager.h"
#include "game/player/camera_controller.h"
#include "game/player/map_controller.h"
#include "game/player/player_controller.h"
#include "game/player/player_types.h"
#include "tests/support/frame_step.h"

namespace {

using namespace engine;

// Registers a small "Game" scene with a player, a camera and a GameManager, all compiled from
// JSON. A test first calls putMap and then load, because the map template must be in the resources
// when the manager looks for it.
class MapCreation : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeps the test away from progress saved on disk.
        Store::instance().openInMemory();
        registerPhysicsTypes();
        game::registerFlowTypes();
        game::registerPlayerTypes();
        game::registerEnemyTypes();
        // The scene's order: the player before the manager that creates the map.
        world.registerScene("Game", [this](World& w) {
            // The player has no position of its own here, so it stands at the origin unless the
            // map moves it.
            w.instantiate(*compile({{"name", "Player"},
                                    {"tag", "Player"},
                                    {"components", {{{"type", "CharacterController"}}, {{"type", "PlayerController"}}}}}));
            w.instantiate(*compile({{"name", "Main Camera"},
                                    {"position", {0, 19, -11}},
                                    {"components", {{{"type", "CameraController"}}}}}));
            w.instantiate(*compile({{"name", "GameManager"}, {"components", {{{"type", "GameManager"}}}}}));
        });
    }
    // The text "test" stands where a content path normally goes.
    std::shared_ptr<Template> compile(const Json& j) { return Template::compile(j, "test", world.resources(), world.layers()); }
    void putMap(Json children) {
        // The map finds its enemies through a child called "Enemies", so the children passed in
        // include one even when it is empty.
        Json map = {{"name", "Map"},
                    {"components", {{{"type", "MapController"}, {"transGetChildEnemy", "Enemies"}}}},
                    {"children", std::move(children)}};
        world.resources().put<Template>("Level/Stage 0", compile(map));
    }
    // Uses the knife enemy, a kind of EnemyController, which is the type the map collects.
    static Json enemy(const std::string& name, Vec3 at) {
        return {{"name", name}, {"position", {at.x, at.y, at.z}}, {"components", {{{"type", "EnemyKnifeController"}}}}};
    }
    // Loads the scene; it is built at the end of this frame, before anything in it starts.
    void load() {
        world.loadScene("Game");
        world.frame(kStep);
    }
    World world;
};

TEST_F(MapCreation, PlacedEnemiesAreListedInOrderBeforeAnythingStarts) {
    // Puts an enemy one level deeper, to show that the map does not search below the direct
    // children.
    Json nested = {{"name", "Group"}, {"children", Json::array({enemy("Nested", {3, 0, 9})})}};
    Json crate = {{"name", "Crate"}, {"position", {1, 0, 6}}};
    Json enemies = {{"name", "Enemies"},
                    {"children", Json::array({enemy("First", {0, 0, 6}), crate, enemy("Second", {2, 0, 8}), nested})}};
    putMap(Json::array({enemies}));
    load();
    MapController* map = world.findFirst<MapController>();
    ASSERT_NE(map, nullptr);
    // Direct children with an EnemyController only: the crate and the nested enemy are not in it.
    ASSERT_EQ(map->listEnemies.size(), 2u);
    EXPECT_EQ(map->listEnemies[0]->gameObject().name, "First");
    // The crate lies between the two enemies, yet Second has index 1: children that are not
    // enemies leave no gap in the list.
    EXPECT_EQ(map->listEnemies[1]->gameObject().name, "Second");
}

TEST_F(MapCreation, ThePlayerStandsAtTheMapsStartAndTheCameraKeepsItsFraming) {
    Json start = {{"name", "PlayerStart"}, {"position", {3, 0, 7}}, {"rotation", {0, 90, 0}}};
    // The start sits inside "Spawns" and not directly under the map, so it has to be found at a
    // deeper level. Its parents are at the origin, so its local place is also its place in the
    // world.
    Json spawns = {{"name", "Spawns"}, {"children", Json::array({start})}};
    putMap(Json::array({Json{{"name", "Enemies"}}, spawns}));
    load();
    PlayerController* player = world.findFirst<PlayerController>();
    ASSERT_NE(player, nullptr);
    // Read straight after the load, so the player must already have been moved while the map was
    // being created, not in a later frame.
    EXPECT_EQ(player->transform().position(), (Vec3{3, 0, 7}));
    EXPECT_NEAR(player->transform().rotation().eulerAngles().y, 90, 0.01f);
    // The camera needs frames of its own to start and follow before its place can be checked.
    world.frame(kStep);
    world.frame(kStep);
    CameraController* camera = world.findFirst<CameraController>();
    EXPECT_EQ(camera->Target.get(), &player->transform());
    // The offset is the camera's place in the scene minus the player's place there, (0, 19, -11) -
    // (0, 0, 0). Had it been taken from the moved player, it would be (-3, 19, -18).
    EXPECT_EQ(camera->m_Offset, (Vec3{0, 19, -11}));
    // The start plus the offset: 3 + 0, 0 + 19 and 7 - 11 give (3, 19, -4).
    EXPECT_NEAR(Vec3::distance(camera->transform().position(), {3, 19, -4}), 0, 0.01f);
}

TEST_F(MapCreation, AMapWithoutAStartLeavesThePlayerWhereTheSceneHasIt) {
    putMap(Json::array({Json{{"name", "Enemies"}}}));
    load();
    EXPECT_EQ(world.findFirst<PlayerController>()->transform().position(), Vec3{});
    EXPECT_EQ(world.findFirst<CameraController>()->transform().position(), (Vec3{0, 19, -11}));
}

}  // namespace
