/*
 * Builds the world that the enemy tests share and the helpers to place, start and time enemies in
 * it. The constructor opens the store, names the layers and then creates the game manager and the
 * player, so an enemy added later finds all of them. Enemies come out of the helper inactive; a
 * test sets their fields, calls go, and then advances time in fixed frames.
 */
#pragma once
// A scene for enemies: real physics with named layers, the settings store in memory, the game
// manager, and a player tagged "Player" whose own death handler runs first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/controller.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_types.h"
#include "engine/storage/store.h"
#include "game/character/base_character.h"
#include "game/flow/game_manager.h"

namespace enemytest {

using namespace engine;

// A player with no behaviour of its own, so it stays where a test puts it; its death just leaves
// an entry in the list, which lets tests check the order of handlers.
struct TestPlayer : BaseCharacter {
    using Super = BaseCharacter;
    std::vector<std::string>* calls = nullptr;
    void CharacterIdle() override {}
    void CharacterMove() override {}
    void CharacterAttack() override {}
    void CharacterDestroy() override {
        if (calls) calls->push_back("player");
    }
};

class EnemyWorld : public ::testing::Test {
protected:
    // Layer numbers used for setLayer; the constructor gives them the names from which the enemy
    // masks are built.
    static constexpr int kPlayer = 8, kEnemy = 9, kObstacle = 10;
    World world;
    Physics& physics = world.system<Physics>();
    GameManager* gm = nullptr;
    TestPlayer* player = nullptr;
    std::vector<std::string> calls;

    EnemyWorld() {
        // Opened before any component exists, since game code may read settings as soon as it is
        // created.
        Store::instance().openInMemory();
        world.layers().setName(kPlayer, "Player");
        world.layers().setName(kEnemy, "Enemy");
        world.layers().setName(kObstacle, "Obstacle");
        gm = world.createObject("GameManager")->addComponent<GameManager>();
        GameObject* p = world.createObject("Player");
        p->tag = "Player";
        p->setLayer(kPlayer);
        auto* capsule = p->addComponent<CapsuleCollider>();
        capsule->setRadius(0.4f);
        capsule->setCenter({0, 1, 0});
        player = p->addComponent<TestPlayer>();
        player->calls = &calls;
        player->maxValue = player->currentsValue = 5;
    }
    // Runs before the members are destroyed, so the store is closed while the world still exists.
    ~EnemyWorld() override { Store::instance().close(); }

    // An inactive enemy at `at`, so that fields can be set before its creation step; `go` starts it.
    template <class E>
    E* enemy(Vec3 at, const std::string& name = "Enemy") {
        GameObject* o = world.createObject(name);
        // Must come before the components are added: on an active object the enemy's creation step
        // would run before the test has set its fields.
        o->setActive(false);
        o->setLayer(kEnemy);
        o->tag = "Enemy";
        o->transform().setPosition(at);
        o->addComponent<CapsuleCollider>()->setCenter({0, 1, 0});
        E* e = o->addComponent<E>();
        // Built from layer names, so it depends on the constructor having named the layers first.
        e->targetMask.bits = world.layers().mask({"Player"});
        e->obstacleMask.bits = world.layers().mask({"Obstacle"});
        return e;
    }
    // Runs the creation step at once; work that belongs to the first frame still waits for step.
    void go(Component* c) { c->gameObject().setActive(true); }
    // An animator under `owner` with the named states.
    Animator* animatorUnder(Component* owner, std::initializer_list<const char*> states) {
        // The controller is made from JSON in memory, so no asset file is needed. Each state lasts
        // 1 s and loops, and has no transitions, so a state change comes from the code under test.
        Json list = Json::array();
        for (const char* s : states) list.push_back({{"name", s}, {"length", 1}, {"loop", true}});
        auto* a = world.createObject("Body", &owner->transform())->addComponent<Animator>();
        a->setController(AnimatorController::parse({{"states", list}}, "test"));
        return a;
    }
    void step(int frames = 1, float dt = 1.f / 60.f) {
        for (int i = 0; i < frames; ++i) world.frame(dt);
    }
    // Rounds to whole frames at 60 per second: 0.45 s becomes 27 frames. Adding 0.5 keeps a
    // product just under a whole number from losing a frame.
    void seconds(float s) { step(static_cast<int>(s * 60 + 0.5f)); }
};

}  // namespace enemytest
