/*
 * Checks how Singleton finds, caches and guards a single component of a type. Instance() searches
 * the current world, keeps what it found while that component lives, and logs when it finds none.
 * A second component of a type that keeps the base creation step removes itself. The cache
 * outlives a test's world, so a component that died with its world must not be handed out later.
 */
#include "game/flow/singleton.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"

namespace {

class Hud : public engine::Component {};
class Keeper : public Singleton<Keeper> {};
// A subclass with its own creation step: no duplicate check.
class OwnAwake : public Singleton<OwnAwake> {
protected:
    void awake() override {}
};

TEST(Singleton, FindsCachesAndRefindsAfterTheComponentDies) {
    engine::World world;
    engine::GameObject* first = world.createObject("A");
    Hud* a = first->addComponent<Hud>();
    world.createObject("B")->addComponent<Hud>();
    EXPECT_EQ(Singleton<Hud>::Instance(), a);

    // The cached one is kept while it lives, even once it is disabled.
    a->setEnabled(false);
    // Disabling the component does not trigger a new search, which could have returned the one on
    // "B".
    EXPECT_EQ(Singleton<Hud>::Instance(), a);

    world.destroy(first);
    world.frame(1 / 60.f);
    Hud* b = Singleton<Hud>::Instance();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->gameObject().name, "B");
}

TEST(Singleton, NoneInTheSceneLogsTheTypeNameAndNull) {
    engine::World world;
    engine::ClassRegistry::add<Keeper>("Keeper");
    engine::log::Capture log;
    EXPECT_EQ(Singleton<Keeper>::Instance(), nullptr);
    EXPECT_EQ(Singleton<Keeper>::Instance(), nullptr);
    // A miss is not cached: both calls searched and both logged.
    EXPECT_EQ(log.count("Keeper == Null"), 2u);

    // An inactive object does not count.
    engine::GameObject* o = world.createObject("K");
    o->addComponent<Keeper>();
    o->setActive(false);
    EXPECT_EQ(Singleton<Keeper>::Instance(), nullptr);
    o->setActive(true);
    EXPECT_NE(Singleton<Keeper>::Instance(), nullptr);
}

TEST(Singleton, UnregisteredTypesAreNamedByTheirCppName) {
    // The first test may have cached a Hud from a world that is gone by now; the lookup must treat
    // it as dead and search here.
    engine::World world;
    engine::log::Capture log;
    EXPECT_EQ(Singleton<Hud>::Instance(), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("Hud == Null"), std::string::npos);
}

TEST(Singleton, ASecondOneRemovesItselfAtCreation) {
    engine::World world;
    engine::log::Capture log;
    Keeper* first = world.createObject("K1")->addComponent<Keeper>();
    EXPECT_EQ(log.count("Singleton = "), 0u);
    engine::GameObject* second = world.createObject("K2");
    second->addComponent<Keeper>();
    // The number in the message counts the newcomer as well as the first.
    EXPECT_TRUE(log.contains("Singleton = 2"));
    world.frame(1 / 60.f);
    EXPECT_EQ(second->getComponent<Keeper>(), nullptr);
    EXPECT_EQ(world.findAll<Keeper>().size(), 1u);
    EXPECT_EQ(Singleton<Keeper>::Instance(), first);

    world.createObject("O1")->addComponent<OwnAwake>();
    world.createObject("O2")->addComponent<OwnAwake>();
    world.frame(1 / 60.f);
    EXPECT_EQ(world.findAll<OwnAwake>().size(), 2u);
    // Still the one line from Keeper, so the OwnAwake pair logged nothing.
    EXPECT_EQ(log.count("Singleton = "), 1u);
}

}  // namespace
