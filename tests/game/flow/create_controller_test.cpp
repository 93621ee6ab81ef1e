/*
 * Tests the spawning of blood, decal, money and health effects through CreateController and the
 * object pool behind it. The fixture stores four inactive effect templates, builds a controller
 * whose fields point at them and sets up a moved, rotated anchor. The tests then check where each
 * effect is placed, that it is switched on, that an ended effect is reused, and that an empty
 * template field yields null and a log entry.
 */
#include "game/flow/create_controller.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/flow/flow_types.h"
#include "game/flow/object_pooling.h"

namespace {

using engine::Quat;
using engine::Vec3;

void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
// Compares the angle between the rotations, because a quaternion and its negative have different
// components but mean the same rotation.
void expectSameRotation(Quat a, Quat b) { EXPECT_LT(Quat::angle(a, b), 0.01f); }

class CreateControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::registerFlowTypes();
        // The pool is static and outlives each test's world, so entries from an earlier test would
        // refer to objects that are gone.
        ObjectPooling::dic_PoolingObject.clear();
        // Effects are stored inactive, as they end when played.
        for (const char* name : {"Blood", "DecalBlood", "FxMoney", "FxHealth"}) {
            // The odd position and the inactive state make sure that a passing check comes from
            // the create call and not from the template.
            engine::Json j = {{"name", name}, {"active", false}, {"position", {7, 7, 7}},
                              {"components", {{{"type", "Explosion"}}}}};
            world.resources().put<engine::Template>(std::string("Fx/") + name, compile(j));
        }
        engine::Json fields = {{"type", "CreateController"}, {"blood", "Fx/Blood"}, {"decalBlood", "Fx/DecalBlood"},
                               {"fxMoney", "Fx/FxMoney"}, {"fxHealth", "Fx/FxHealth"}};
        // A derived fixture fills overrides before calling this SetUp; its values replace the
        // defaults above.
        for (auto& [k, v] : overrides.items()) fields[k] = v;
        world.instantiate(*compile({{"name", "CreateController"}, {"components", {fields}}}));
        cc = Singleton<CreateController>::Instance();
        anchor = &world.createObject("Anchor")->transform();
        anchor->setPosition({1, 2, 3});
        // A rotated anchor tells effects that copy its rotation from those that must stay upright.
        anchor->setRotation(Quat::euler(10, 20, 30));
    }
    std::shared_ptr<engine::Template> compile(const engine::Json& j) {
        return engine::Template::compile(j, "test", world.resources(), world.layers());
    }
    engine::World world;
    engine::Json overrides = engine::Json::object();
    CreateController* cc = nullptr;
    engine::Transform* anchor = nullptr;
};

TEST_F(CreateControllerTest, EachEffectIsPlacedAndActivated) {
    ASSERT_NE(cc, nullptr);
    Explosion* blood = cc->CreateBlood(*anchor);
    ASSERT_NE(blood, nullptr);
    EXPECT_TRUE(blood->gameObject().activeInHierarchy());
    expectNear(blood->transform().position(), {1, 2, 3});
    expectSameRotation(blood->transform().rotation(), anchor->rotation());

    // The given height of 30 is dropped to 0 while x and z are kept.
    Explosion* decal = cc->CreateDecalBlood({2, 30, 5});
    EXPECT_TRUE(decal->gameObject().activeInHierarchy());
    expectNear(decal->transform().position(), {2, 0, 5});
    expectSameRotation(decal->transform().rotation(), Quat::euler(0, 330, 0));

    Explosion* money = cc->CreateFxMoney({4, 1, -2});
    EXPECT_TRUE(money->gameObject().activeInHierarchy());
    expectNear(money->transform().position(), {4, 1, -2});
    expectSameRotation(money->transform().rotation(), Quat::identity());

    Explosion* health = cc->CreateFxHealth(*anchor);
    EXPECT_TRUE(health->gameObject().activeInHierarchy());
    // The health effect hangs under the anchor, 0.25 above it in world space (2 + 0.25 = 2.25),
    // and keeps an identity world rotation although its parent is rotated.
    EXPECT_EQ(health->transform().parent(), anchor);
    expectNear(health->transform().position(), {1, 2.25f, 3});
    expectSameRotation(health->transform().rotation(), Quat::identity());
}

TEST_F(CreateControllerTest, AnEffectThatEndedIsReusedAndPlacedAgain) {
    Explosion* first = cc->CreateBlood(*anchor);
    // Deactivating is all it takes to hand an effect back to the pool.
    first->gameObject().setActive(false);
    anchor->setPosition({-5, 0, 9});
    Explosion* again = cc->CreateBlood(*anchor);
    EXPECT_EQ(again, first);
    expectNear(again->transform().position(), {-5, 0, 9});
    // The pool is keyed by the object's name, not its resource path; a size of 1 shows that
    // nothing new was made.
    EXPECT_EQ(ObjectPooling::dic_PoolingObject.at("Blood").size(), 1u);
    // Still in use: the next splash is a new one.
    EXPECT_NE(cc->CreateBlood(*anchor), first);
}

class CreateControllerWithoutTemplates : public CreateControllerTest {
protected:
    void SetUp() override {
        // Must be set before the base SetUp, which builds the controller from these fields.
        overrides = {{"fxMoney", nullptr}};
        CreateControllerTest::SetUp();
    }
};

TEST_F(CreateControllerWithoutTemplates, AnEmptyFieldGivesNothingAndSaysWhich) {
    engine::log::Capture log;
    EXPECT_EQ(cc->CreateFxMoney({0, 0, 0}), nullptr);
    EXPECT_TRUE(log.contains("fxMoney"));
    // One empty field leaves the other effects working.
    EXPECT_NE(cc->CreateBlood(*anchor), nullptr);
}

}  // namespace
