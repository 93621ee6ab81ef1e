// The shipped player and pet in a fight: enemies of the map's list in the open, the player's gun
// driven by its weapon animation, the pet's own shots.
#include <gtest/gtest.h>

#include <memory>

#include "apps/common/register_types.h"
#include "engine/audio/audio_system.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/storage/store.h"
#include "game/character/gun.h"
#include "game/character/health_controller.h"
#include "game/enemies/enemy_controller.h"
#include "game/flow/create_controller.h"
#include "game/flow/game_manager.h"
#include "game/player/map_controller.h"
#include "game/player/pet_find_nearest.h"
#include "game/player/player_controller.h"
#include "tests/game/player/joystick_fixture.h"
#include "tests/support/frame_step.h"
#include "tests/support/shipped_content.h"

namespace {

using namespace engine;
constexpr int kEnemyLayer = 9, kGroundLayer = 10;

// Sets up a fight on the shipped content with a map made by the test. A test calls scene first,
// then spawns the player or the pet, and then runs frames.
class ShippedFight : public ::testing::Test {
protected:
    // Runs once per suite, and again for ShippedPet, which inherits it. The types must be
    // registered before a shipped template is loaded.
    static void SetUpTestSuite() {
        audio::useSilentDevice();
        apps::registerAllTypes();
    }
    void SetUp() override { Store::instance().openInMemory(); }

    // Map 0: the given enemies (name and place) under its list, open ground, then the manager.
    void scene(std::initializer_list<std::pair<const char*, Vec3>> enemies) {
        Json placed = Json::array();
        for (const auto& [name, at] : enemies)
            placed.push_back({{"name", name}, {"tag", "Enemy"}, {"layer", kEnemyLayer}, {"position", {at.x, at.y, at.z}},
                              {"components",
                               {{{"type", "BoxCollider"}, {"size", {1, 2, 1}}, {"center", {0, 1, 0}}},
                                {{"type", "EnemyKnifeController"}, {"maxValue", 100}, {"fovDistance", 1}}}}});
        // The ground box is 1 high with its centre at -0.5, so its top is at y = 0, where the
        // figures stand. The enemies' boxes are 2 high and raised by 1 for the same reason.
        Json map = {{"name", "Map"},
                    {"components", {{{"type", "MapController"}, {"gameMode", "Normal"}, {"transGetChildEnemy", "Enemies"}}}},
                    {"children",
                     {{{"name", "Ground"}, {"tag", "Ground"}, {"layer", kGroundLayer}, {"position", {0, -0.5, 0}},
                       {"components", {{{"type", "BoxCollider"}, {"size", {60, 1, 60}}}}}},
                      {{"name", "Enemies"}, {"children", placed}}}}};
        // Takes the place of stage 0 in this world's resources, and has to be there before the
        // GameManager below comes to need it.
        world.resources().put<Template>("Level/Stage 0", Template::compile(map, "test", world.resources(), world.layers()));
        world.createObject("GameManager")->addComponent<GameManager>();
        world.createObject("CreateController")->addComponent<CreateController>();
        stick = std::make_unique<playertest::StickOnScreen>(world);
    }
    GameObject* spawn(const std::string& path, Vec3 at) {
        auto t = loadTemplate(path);
        EXPECT_TRUE(t) << path;
        return world.instantiate(*t, at, Quat{});
    }
    // Finds an enemy by its object's name, so the names given to scene should differ. The result
    // is null when none matches.
    EnemyController* enemy(const char* name) {
        for (EnemyController* e : world.findAll<EnemyController>())
            if (e->gameObject().name == name) return e;
        return nullptr;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(kStep);
    }
    // Returns a reference, so that a test can set the stage as well as read it.
    GameStage& stage() { return GameManager::Instance()->gameStage; }

    World world{testsupport::shippedContentDir()};
    // Declared after the world, so it is destroyed first; it holds a reference to the world.
    std::unique_ptr<playertest::StickOnScreen> stick;
};

TEST_F(ShippedFight, ThePlayerShootsTheNearestEnemyOfTheListAtItsGunsRate) {
    // Near is at distance 5, from 3 and 4, and Far at about 9.8. Far comes first in the list, so
    // taking the first entry instead of the nearest would fail the test.
    scene({{"Far", {-4, 0, 9}}, {"Near", {3, 0, 4}}});
    PlayerController* player = spawn("Player/Player", {0, 0, 0})->getComponent<PlayerController>();
    frames(1);
    EXPECT_EQ(MapController::Instance()->listEnemies.size(), 2u);
    const float full = enemy("Near")->currentsValue;

    // Before the first press nothing is engaged.
    frames(30);
    EXPECT_EQ(player->state, State::Idle);
    EXPECT_FLOAT_EQ(enemy("Near")->currentsValue, full);

    // Press and release are queued together as a tap: it starts play without dragging the stick,
    // so the player is free to stand and shoot.
    stick->press({540, 400});
    stick->release({540, 400});
    frames(120);  // two seconds of play
    EXPECT_EQ(stage(), GameStage::Start);
    EXPECT_EQ(player->state, State::Attack);
    const Vec3 toNear = (Vec3{3, 0, 4} - player->transform().position()).normalized();
    // Both vectors have length 1, so a dot product above 0.99 means the player faces the enemy to
    // within about 8 degrees.
    EXPECT_GT(Vec3::dot(player->transform().forward(), toNear), 0.99f);
    // The pistol's damage per shot, at most once per fire rate while the window is open.
    const float lost = full - enemy("Near")->currentsValue;
    const Gun* gun = player->currentGun.get();
    ASSERT_TRUE(gun);
    // At least three hits must land, which leaves time for turning, the weapon animation and the
    // bullets' flight.
    EXPECT_GE(lost, gun->damage * 3);
    // At most one shot at once and one per fireRate seconds after it: a rate of 0.5 would allow 2
    // / 0.5 + 1 = 5 shots.
    EXPECT_LE(lost, gun->damage * (2.f / gun->fireRate + 1));
    EXPECT_FLOAT_EQ(enemy("Far")->currentsValue, enemy("Far")->maxValue);
}

TEST_F(ShippedFight, ADeadEnemyLeavesTheListAndTheNextNearestIsEngaged) {
    scene({{"Near", {2, 0, 3}}, {"Next", {-3, 0, 5}}});
    PlayerController* player = spawn("Player/Player", {0, 0, 0})->getComponent<PlayerController>();
    frames(1);
    stick->press({540, 400});
    stick->release({540, 400});
    frames(2);
    EnemyController* near = enemy("Near");
    // Setting the flag directly tests the removal from the list on its own, without waiting for
    // the gun to bring the enemy down.
    near->isDead = true;  // as its death does
    frames(60);
    ASSERT_EQ(MapController::Instance()->listEnemies.size(), 1u);
    EXPECT_EQ(MapController::Instance()->listEnemies[0].get(), enemy("Next"));
    const Vec3 toNext = (Vec3{-3, 0, 5} - player->transform().position()).normalized();
    EXPECT_GT(Vec3::dot(player->transform().forward(), toNext), 0.99f);
    // Facing the next enemy is not enough: bullets must have reached it within the 60 frames.
    EXPECT_LT(enemy("Next")->currentsValue, enemy("Next")->maxValue);
}

// Targets with hit points only, so that the pet's bullets are all that hurts them.
class ShippedPet : public ShippedFight {
protected:
    // The target has the enemies' tag, layer and box but no EnemyController. The map's list is
    // empty in these tests, so the pet cannot be finding its targets there.
    HealthController* target(const char* name, Vec3 at) {
        GameObject* o = world.createObject(name);
        o->tag = "Enemy";
        o->setLayer(kEnemyLayer);
        o->transform().setPosition(at);
        auto* box = o->addComponent<BoxCollider>();
        box->setSize({1, 2, 1});
        box->setCenter({0, 1, 0});
        auto* h = o->addComponent<HealthController>();
        h->maxValue = h->currentsValue = 100;
        return h;
    }
    // Damage done to the targets by the shots of `seconds` with the game in `s`, once they landed.
    float damageIn(GameStage s, float seconds, std::initializer_list<HealthController*> targets) {
        // Adds up the damage over the targets given, so it does not matter which of them a bullet
        // hits. The stage is still GameOver on return; a later call sets its own.
        stage() = s;
        float before = 0, after = 0;
        for (auto* t : targets) before += t->currentsValue;
        frames(static_cast<int>(seconds * 60));
        // Ends the shooting, while the next 30 frames let bullets already in the air land and be
        // counted.
        stage() = GameStage::GameOver;
        frames(30);
        for (auto* t : targets) after += t->currentsValue;
        return before - after;
    }
};

TEST_F(ShippedPet, ShootsBeforePlayStartsButNotOncePlayIsOver) {
    scene({});
    GameObject* pet = spawn("Player/Pet", {0, 0, 0});
    const auto* gun = pet->getComponent<PetFindNearest>();
    HealthController* t = target("Target", {0, 0, 6});
    // Ready: one shot at once, then one per pause.
    const float shots = std::floor(2.f / gun->timeDelayShot) + 1;
    EXPECT_NEAR(damageIn(GameStage::Ready, 2, {t}), gun->damage * shots, 0.01);
    // The pause between shots has run out although the game is over, so the zero damage checked
    // below cannot come from a gun that is still waiting.
    EXPECT_TRUE(gun->canShot);
    for (GameStage over : {GameStage::GameOver, GameStage::GameCompleted}) {
        SCOPED_TRACE(enumName(over));
        EXPECT_FLOAT_EQ(damageIn(over, 3, {t}), 0);
    }
}

TEST_F(ShippedPet, TwoTargetsGetOneBulletPerPauseBetweenThem) {
    scene({});
    GameObject* pet = spawn("Player/Pet", {0, 0, 0});
    const auto* gun = pet->getComponent<PetFindNearest>();
    HealthController* a = target("A", {-1, 0, 6});
    HealthController* b = target("B", {1, 0, 6.5f});
    // The same count as for a single target, shared by both: a pause of 0.7 would give floor(3 /
    // 0.7) + 1 = 5 shots in all, not 5 for each.
    const float shots = std::floor(3.f / gun->timeDelayShot) + 1;
    EXPECT_NEAR(damageIn(GameStage::Start, 3, {a, b}), gun->damage * shots, 0.01);
}

}  // namespace
