// Every trap, prop and item template that the map kinds name loads, compiles and runs for a while
// on real physics; an instance of each kind behaves as its kind should.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "apps/common/register_types.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/level/lock_door.h"
#include "game/level/object_enable_collider.h"
#include "game/level/spikers.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Each test gets a fresh world, so objects left over from one test cannot touch the next; only the
// type registration is shared by the suite.
class LevelTemplates : public ::testing::Test {
protected:
    static void SetUpTestSuite() { apps::registerAllTypes(); }
    void SetUp() override {
        const char* source = std::getenv("LIFTSHOT_SOURCE_DIR");
        // A fatal failure here makes gtest skip the test body, so no test goes on without a
        // content folder. It also keeps a null pointer out of fs::path.
        ASSERT_TRUE(source);
        content = fs::path(source) / "content";
        world.resources().setContentDir(content.string());
    }
    // A missing template is recorded as a non-fatal failure and gives null, since an ASSERT_ macro
    // cannot be used in a function that returns a value. Callers that go on to use the object
    // check the pointer first.
    GameObject* place(const std::string& path, Vec3 at = {}) {
        auto t = world.resources().load<Template>(path);
        if (!t) ADD_FAILURE() << "no template " << path;
        return t ? world.instantiate(*t, at, Quat::identity()) : nullptr;
    }
    fs::path content;
    World world;
};

TEST_F(LevelTemplates, EveryTrapPropAndItemTemplateLoadsAndRuns) {
    int count = 0;
    for (const char* folder : {"Traps", "Props", "Items"}) {
        for (const auto& entry : fs::directory_iterator(content / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::string path = std::string(folder) + "/" + entry.path().stem().string();
            try {
                // The running count sets the pieces 10 apart along x, so the third one stands at x
                // = 20.
                place(path, {static_cast<float>(count) * 10, 0, 0});
            } catch (const std::exception& e) {
                // Caught per template, so one that throws is reported by its path and the rest are
                // still tried.
                ADD_FAILURE() << path << ": " << e.what();
            }
            ++count;
        }
    }
    // Counts the files found, whether they loaded or not, so nearly empty folders cannot pass
    // unnoticed.
    EXPECT_GE(count, 18);
    // Two seconds of game time, with all the pieces running in the same world.
    for (int i = 0; i < 120; ++i) world.frame(1 / 60.f);
}

TEST_F(LevelTemplates, HarmfulPartsAreObstaclesThatRearm) {
    for (const char* path : {"Traps/Obs_SpikePit", "Traps/Obs_RotateHammer", "Traps/Obs_Spikes", "Traps/Obs_Fire"}) {
        GameObject* trap = place(path);
        ASSERT_TRUE(trap) << path;
        auto* rearm = trap->getComponent<ObjectEnableCollider>();
        ASSERT_TRUE(rearm) << path;
        // An empty list would let the loop below pass without checking anything.
        ASSERT_FALSE(rearm->colliderObject.empty()) << path;
        for (const auto& c : rearm->colliderObject) {
            ASSERT_TRUE(c.get()) << path;
            EXPECT_TRUE(c->isTrigger()) << path;
            EXPECT_TRUE(c->compareTag("Obstacle")) << path;
        }
    }
}

// What a character standing by a canister meets.
struct Touches : Component {
    std::vector<std::string> tags;
    void onTriggerEnter(Collider& other) override { tags.push_back(other.gameObject().tag); }
};

// The burst used to hurt nobody: the canister had no harmful part of its own.
TEST_F(LevelTemplates, AShotGasCanisterBurstsIntoAHazardThatHitsWhoeverStandsBesideIt) {
    GameObject* gas = place("Traps/Obs_Gas");
    ASSERT_TRUE(gas);
    // The raw pointer must not be used once the canister is destroyed; the Ref reads as null then,
    // which the last check relies on.
    const Ref<GameObject> canister(gas);
    GameObject* bystander = world.createObject("Bystander");
    bystander->tag = "Player";
    bystander->transform().setPosition({1.5f, 0, 0});
    bystander->addComponent<CapsuleCollider>()->setCenter({0, 1, 0});
    auto* touches = bystander->addComponent<Touches>();
    for (int i = 0; i < 10; ++i) {
        bystander->transform().setPosition({1.5f, 0, 0.01f * static_cast<float>(i % 2)});
        world.frame(1 / 60.f);
    }
    EXPECT_TRUE(touches->tags.empty()) << "the intact canister hurts nobody";

    GameObject* bullet = world.createObject("Bullet");
    bullet->tag = "Bullet";
    bullet->transform().setPosition({0, 0.6f, -3});
    auto* ball = bullet->addComponent<SphereCollider>();
    ball->setRadius(0.1f);
    ball->setTrigger(true);
    // One frame with the bullet still at z = -3, so that the move to z = 0 is an entry and not an
    // overlap from the start.
    world.frame(1 / 60.f);
    bullet->transform().setPosition({0, 0.6f, 0});  // flies into the canister
    // The bystander shifts on its feet, as a character does (a body that never moves is static).
    for (int i = 0; i < 10; ++i) {
        bystander->transform().setPosition({1.5f, 0, 0.01f * static_cast<float>(i % 2)});
        world.frame(1 / 60.f);
    }
    // Exactly one: the hazard must reach 1.5 to the side, yet not enter the same body twice in
    // these ten frames.
    EXPECT_EQ(std::count(touches->tags.begin(), touches->tags.end(), "Obstacle"), 1);
    for (int i = 0; i < 60; ++i) world.frame(1 / 60.f);
    EXPECT_FALSE(canister.get()) << "gone a second after the burst";
}

TEST_F(LevelTemplates, LockDoorBlocksUntilUnlockedAndRollerStopsAtAWall) {
    GameObject* door = place("Props/LockDoor", {0, 0, 5});
    ASSERT_TRUE(door);
    world.frame(1 / 60.f);
    auto* lock = door->getComponent<LockDoor>();
    ASSERT_TRUE(lock && lock->boxCollider.get());
    EXPECT_TRUE(lock->boxCollider->enabled());
    lock->Unlock();
    // No frame runs after Unlock, so the collider has to be off as soon as the call returns.
    EXPECT_FALSE(lock->boxCollider->enabled());

    GameObject* wall = world.createObject("Wall");
    wall->tag = "Block";
    // With a width of 1 the wall fills x = -4.5 to -3.5, in the path of the roller that starts at
    // x = 0.
    wall->transform().setPosition({-4, 1, 20});
    wall->addComponent<BoxCollider>()->setSize({1, 2, 4});
    GameObject* roller = place("Traps/Obs_RotateObstacle", {0, 0, 20});
    ASSERT_TRUE(roller);
    // Keeps the furthest point reached rather than the last one, so a roller that backs off from
    // the wall is still measured. It must get past -2 but never reach the wall's centre at -4.
    float lowest = 0;
    for (int i = 0; i < 180; ++i) {
        world.frame(1 / 60.f);
        lowest = std::min(lowest, roller->transform().position().x);
    }
    EXPECT_GT(lowest, -4.f);
    EXPECT_LT(lowest, -2.f);
}

}  // namespace
