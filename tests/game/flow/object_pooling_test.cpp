/*
 * Exercises the object pool behind ObjectPooling::CreatePooling, from the first request for a
 * template to the reuse of its instances. The tests compile templates from JSON text, ask the pool
 * for instances, and check both the pointer returned and the entry list kept in dic_PoolingObject
 * under the template's name. Deactivating an object is what frees it for the next request; there
 * is no separate release call. That map is static and outlives the world of a single test, so the
 * fixture empties it before the test body runs.
 */
#include "game/flow/object_pooling.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "game/flow/explosion.h"
#include "game/flow/flow_types.h"

namespace {

// Counts how often it is enabled, and where it stood when it was.
class Pooled : public engine::Component {
public:
    // Goes up at creation of an active instance and again at reuse, so an instance made once and
    // reused once reads 2.
    int enables = 0;
    // Sampled inside onEnable, so it tells whether the pool moved the object before waking it.
    engine::Vec3 enabledAt;
    void onEnable() override {
        ++enables;
        enabledAt = transform().position();
    }
};
// Stands in for a template whose component is not the requested type.
class Other : public engine::Component {};

class ObjectPoolingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Templates name their components by text, so both types need a registered name before
        // make() compiles a template using "Pooled" or "Other".
        engine::ClassRegistry::add<Pooled>("Pooled");
        engine::ClassRegistry::add<Other>("Other");
        // Entries left by an earlier test would share keys such as "Bullet" and upset the size
        // checks.
        ObjectPooling::dic_PoolingObject.clear();
        // The scene builds nothing, so after it loads the object count can be expected to be 0.
        world.registerScene("Game", [](engine::World&) {});
    }
    // The file argument is the name that log messages cite, which the refusal test relies on to
    // tell two templates of the same name apart.
    std::shared_ptr<const engine::Template> make(const char* json, const char* file = "test") {
        return engine::Template::compile(engine::Json::parse(json), file, world.resources(), world.layers());
    }
    engine::World world;
};

TEST_F(ObjectPoolingTest, FirstSecondAndReuseRequests) {
    auto bullet = make(R"({"name":"Bullet","position":[1,2,3],"components":[{"type":"Pooled"}]})");
    Pooled* first = ObjectPooling::CreatePooling<Pooled>(*bullet);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name, "Bullet");
    EXPECT_EQ(first->transform().position(), (engine::Vec3{1, 2, 3}));
    EXPECT_EQ(ObjectPooling::dic_PoolingObject.at("Bullet").size(), 1u);

    Pooled* second = ObjectPooling::CreatePooling<Pooled>(*bullet);
    EXPECT_NE(second, first);
    EXPECT_EQ(ObjectPooling::dic_PoolingObject.at("Bullet").size(), 2u);

    // Back to the pool by being deactivated; reused active, enabled where it was left.
    first->transform().setPosition({9, 0, 9});
    first->gameObject().setActive(false);
    Pooled* third = ObjectPooling::CreatePooling<Pooled>(*bullet);
    EXPECT_EQ(third, first);
    EXPECT_TRUE(third->gameObject().activeSelf());
    // One enable came from creation and the second from the reuse.
    EXPECT_EQ(third->enables, 2);
    EXPECT_EQ(third->enabledAt, (engine::Vec3{9, 0, 9}));
    EXPECT_EQ(ObjectPooling::dic_PoolingObject.at("Bullet").size(), 2u);
    // Three requests made two objects, because the third was served from the pool.
    EXPECT_EQ(world.objectCount(), 2u);
}

TEST_F(ObjectPoolingTest, NewInstancesTakeTheTemplatesActiveState) {
    auto hidden = make(R"({"name":"Fx","active":false,"components":[{"type":"Pooled"}]})");
    Pooled* a = ObjectPooling::CreatePooling<Pooled>(*hidden);
    EXPECT_FALSE(a->gameObject().activeSelf());
    // An inactive entry is the first one the next request takes.
    EXPECT_EQ(ObjectPooling::CreatePooling<Pooled>(*hidden), a);
    // The template's "active":false shapes a new instance only; a reused one is switched on
    // regardless.
    EXPECT_TRUE(a->gameObject().activeSelf());
}

TEST_F(ObjectPoolingTest, AfterASceneLoadDeadEntriesAreDroppedOnTheNextRequestOfTheirKey) {
    auto bullet = make(R"({"name":"Bullet","components":[{"type":"Pooled"}]})");
    auto blood = make(R"({"name":"Blood","components":[{"type":"Pooled"}]})");
    // Held as Ref because the objects die below and the test then asks whether they are gone,
    // which a raw pointer could not answer.
    engine::Ref<Pooled> old1 = ObjectPooling::CreatePooling<Pooled>(*bullet);
    engine::Ref<Pooled> old2 = ObjectPooling::CreatePooling<Pooled>(*bullet);
    // One old entry is inactive and the other active, so the later request has to drop dead
    // entries of both kinds and must not hand out the inactive one.
    old2->gameObject().setActive(false);
    ObjectPooling::CreatePooling<Pooled>(*blood);

    world.loadScene("Game");
    world.frame(1 / 60.f);
    EXPECT_FALSE(old1);
    EXPECT_FALSE(old2);
    EXPECT_EQ(world.objectCount(), 0u);

    Pooled* fresh = ObjectPooling::CreatePooling<Pooled>(*bullet);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->gameObject().activeSelf());
    EXPECT_EQ(ObjectPooling::dic_PoolingObject.at("Bullet").size(), 1u);
    // Another key keeps its dead entries until it is asked for.
    EXPECT_EQ(ObjectPooling::dic_PoolingObject.at("Blood").size(), 1u);
    EXPECT_FALSE(ObjectPooling::dic_PoolingObject.at("Blood")[0].component);
}

TEST_F(ObjectPoolingTest, TheWalkStopsAtTheFirstInactiveEntry) {
    auto bullet = make(R"({"name":"Bullet","components":[{"type":"Pooled"}]})");
    Pooled* a = ObjectPooling::CreatePooling<Pooled>(*bullet);
    Pooled* b = ObjectPooling::CreatePooling<Pooled>(*bullet);
    Pooled* c = ObjectPooling::CreatePooling<Pooled>(*bullet);
    // The list is now a, b, c, with a and c about to die on either side of the entry that will be
    // reused.
    world.destroy(&a->gameObject());
    world.destroy(&c->gameObject());
    world.frame(1 / 60.f);
    b->gameObject().setActive(false);
    // The walk drops a, takes b and ends there, leaving b and the dead c: two entries.
    EXPECT_EQ(ObjectPooling::CreatePooling<Pooled>(*bullet), b);
    // The dead first entry went; the dead one after the taken entry waits for a later walk.
    EXPECT_EQ(ObjectPooling::dic_PoolingObject.at("Bullet").size(), 2u);
    // Now b is in use, so the walk passes it, drops c, finds nothing free and appends d: again two
    // entries, b and d.
    Pooled* d = ObjectPooling::CreatePooling<Pooled>(*bullet);
    EXPECT_NE(d, b);
    EXPECT_EQ(ObjectPooling::dic_PoolingObject.at("Bullet").size(), 2u);
}

TEST_F(ObjectPoolingTest, TemplatesSharingANameShareOneList) {
    auto one = make(R"({"name":"Spark","components":[{"type":"Pooled"}]})");
    auto two = make(R"({"name":"Spark","scale":[2,2,2],"components":[{"type":"Pooled"}]})");
    Pooled* a = ObjectPooling::CreatePooling<Pooled>(*one);
    a->gameObject().setActive(false);
    // The key is the name alone, so a request made with the second template receives the object
    // built from the first.
    EXPECT_EQ(ObjectPooling::CreatePooling<Pooled>(*two), a);
}

// Without the refusal the pooled Pooled would be woken, handed back as no Other, and left active
// for good: never reused, one more object on every request.
TEST_F(ObjectPoolingTest, TemplatesSharingANameButNotTheTypeAreRefusedNamingBothAndThePooledOneStaysFree) {
    auto one = make(R"({"name":"Spark","components":[{"type":"Pooled"}]})", "FX/Spark.json");
    auto two = make(R"({"name":"Spark","components":[{"type":"Other"}]})", "Items/Spark.json");
    Pooled* a = ObjectPooling::CreatePooling<Pooled>(*one);
    a->gameObject().setActive(false);
    // Starts after the first creation, so the single line expected below belongs to the refusal.
    engine::log::Capture log;
    EXPECT_EQ(ObjectPooling::CreatePooling<Other>(*two), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("FX/Spark.json")) << log.lines()[0];
    EXPECT_TRUE(log.contains("Items/Spark.json")) << log.lines()[0];
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_EQ(ObjectPooling::CreatePooling<Pooled>(*one), a);
    // Creation and the last request account for both enables; the refused request in between added
    // none.
    EXPECT_EQ(a->enables, 2);
}

TEST_F(ObjectPoolingTest, ATemplateWithoutTheTypeOnItsRootGivesNothingAndLeavesNothing) {
    auto wrong = make(R"({"name":"Thing","components":[{"type":"Other"}]})");
    engine::log::Capture log;
    EXPECT_EQ(ObjectPooling::CreatePooling<Pooled>(*wrong), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("Thing"));
    // Gives any pending destruction a frame to finish before the objects are counted.
    world.frame(1 / 60.f);
    EXPECT_EQ(world.objectCount(), 0u);
    // The failed request still leaves its key behind with an empty list, otherwise at() would
    // throw.
    EXPECT_TRUE(ObjectPooling::dic_PoolingObject.at("Thing").empty());
}

TEST_F(ObjectPoolingTest, EffectsMarkedExplosionComeFromContentAndReturnWhenTheyDeactivate) {
    // Explosion gets its name from the game's own registration, not from the fixture, so this must
    // run before the template is compiled.
    game::registerFlowTypes();
    auto blood = make(R"({"name":"Blood","components":[{"type":"Explosion"}],"children":[{"name":"Particles"}]})");
    Explosion* fx = ObjectPooling::CreatePooling<Explosion>(*blood);
    ASSERT_NE(fx, nullptr);
    fx->gameObject().setActive(false);
    EXPECT_EQ(ObjectPooling::CreatePooling<Explosion>(*blood), fx);
}

}  // namespace
