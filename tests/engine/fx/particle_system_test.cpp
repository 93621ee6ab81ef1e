/*
 * Drives particle effects frame by frame in a World and checks how they emit, move, stop and load.
 * The hand-built effects are configured on an inactive object, because activating it is what
 * starts play unless playOnAwake is off. The tests then step frames and compare particle counts,
 * velocities and play state with what the settings predict. The last test takes the other way in,
 * from JSON through a Template to a playing object.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/core/template.h"
#include "engine/fx/particle_system.h"
#include "engine/fx/register.h"
#include "tests/engine/core/content_fixture.h"
#include "tests/support/frame_step.h"

namespace engine {
namespace {

struct FxFixture : ::testing::Test {
    World world;
    // Rounds to the nearest whole frame; without the 0.5 a quotient just under a whole number
    // would lose a frame. At 60 steps a second, 0.25 s gives 15 frames and 0.35 s gives 21.
    void run(float seconds) {
        int frames = static_cast<int>(seconds / kStep + 0.5f);
        for (int i = 0; i < frames; ++i) world.frame(kStep);
    }
    // An inactive object with an effect, so the settings are in place before it plays.
    ParticleSystem* effect(const char* name, Transform* parent = nullptr) {
        GameObject* o = world.createObject(name, parent);
        o->setActive(false);
        return o->addComponent<ParticleSystem>();
    }
};

TEST_F(FxFixture, PooledEffectDeactivatesItselfWhenDoneAndPlaysAgainWhenReused) {
    ParticleSystem* blood = effect("Blood");
    blood->loop = false;
    blood->duration = 0.2f;
    // With no steady rate the count is exactly the burst.
    blood->rateOverTime = 0;
    blood->burstCount = 12;
    blood->startLifetime = {0.3f, 0.5f};
    blood->stopAction = StopAction::Disable;
    blood->gameObject().setActive(true);
    EXPECT_TRUE(blood->isPlaying());
    // The burst is out as soon as setActive returns; no frame has run yet.
    EXPECT_EQ(blood->particleCount(), 12);
    // Past the 0.2 s of emission but short of 0.3 s, the shortest life, so all 12 are still there.
    run(0.25f);
    EXPECT_FALSE(blood->isEmitting());
    EXPECT_TRUE(blood->isPlaying()) << "its particles still live";
    EXPECT_TRUE(blood->gameObject().activeSelf());
    // 0.6 s in all, beyond the longest life of 0.5 s: the last particle is gone and the stop
    // action can run.
    run(0.35f);
    EXPECT_FALSE(blood->gameObject().activeSelf()) << "back to the pool";
    EXPECT_FALSE(blood->isPlaying());

    blood->gameObject().setActive(true);  // the pool hands it out again
    EXPECT_TRUE(blood->isPlaying());
    // Exactly 12 shows that the replay starts afresh, with nothing left over from the first one.
    EXPECT_EQ(blood->particleCount(), 12);
}

TEST_F(FxFixture, EndActionDestroyAndStopLetParticlesPlayOut) {
    ParticleSystem* spark = effect("Spark");
    spark->stopAction = StopAction::Destroy;
    spark->rateOverTime = 60;
    spark->startLifetime = {0.5f, 0.5f};
    spark->gameObject().setActive(true);
    run(1.f);
    // 60 a second living 0.5 s settles at about 30 alive, so 20 leaves a wide margin.
    EXPECT_GT(spark->particleCount(), 20);
    // The Ref turns false once the object is destroyed, while the plain pointer spark would
    // dangle, so only the Ref is used after the runs.
    Ref<GameObject> object(&spark->gameObject());
    spark->stop();
    // An explicit stop ends isPlaying at once, unlike an effect that reaches its duration; isAlive
    // still counts the remaining particles.
    EXPECT_FALSE(spark->isPlaying());
    EXPECT_TRUE(spark->isAlive());
    run(0.3f);
    EXPECT_TRUE(object) << "particles still playing out";
    run(0.3f);
    EXPECT_FALSE(object);
}

TEST_F(FxFixture, EmissionOverTimeAndOverDistance) {
    ParticleSystem* time = effect("Time");
    time->rateOverTime = 30;
    // Lives of 10 s outlast the test, so the count is the total emitted.
    time->startLifetime = {10, 10};
    ParticleSystem* dash = effect("Dash");
    dash->rateOverTime = 0;
    dash->rateOverDistance = 1.4f;
    dash->startLifetime = {10, 10};
    time->gameObject().setActive(true);
    dash->gameObject().setActive(true);
    run(1.f);
    EXPECT_NEAR(time->particleCount(), 30, 1);
    EXPECT_EQ(dash->particleCount(), 0) << "standing still";
    for (int i = 0; i < 60; ++i) {
        dash->transform().translate({0, 0, 10 * kStep}, Space::World);
        world.frame(kStep);
    }
    EXPECT_NEAR(dash->particleCount(), 14, 1);  // 10 units at 1.4 a unit
    // Set to zero before the jump, which at 1.4 a unit would have added 70 particles.
    dash->rateOverDistance = 0;
    dash->transform().translate({0, 0, 50}, Space::World);
    run(0.1f);
    EXPECT_NEAR(dash->particleCount(), 14, 1);
}

TEST_F(FxFixture, ParticlesFlyWithinTheConeFallAndAreCapped) {
    ParticleSystem* p = effect("Cone");
    p->rateOverTime = 0;
    p->burstCount = 500;
    // The cap cuts the burst of 500 down to 100.
    p->maxParticles = 100;
    p->coneAngle = 10;
    p->startSpeed = {2, 2};
    p->startLifetime = {5, 5};
    p->worldSpace = true;
    p->gameObject().setActive(true);
    ASSERT_EQ(p->particleCount(), 100);
    for (const Particle& q : p->particles()) {
        // The cone opens along +Z, so the slowest allowed z is 2 * cos(10 degrees); half a degree
        // more allows for rounding, giving about 1.966.
        EXPECT_GT(q.velocity.z, 2 * std::cos(10.5f * 3.14159f / 180));
        EXPECT_NEAR(q.velocity.length(), 2, 1e-4f);
    }
    p->gravity = 1;
    run(1.f);
    // The cone gives at most 2 * sin(10 degrees), about 0.35, upwards, so gravity of 1 must pull
    // at well over 9 units per second squared.
    for (const Particle& q : p->particles()) EXPECT_LT(q.velocity.y, -9.f);
    world.time().timeScale = 0;
    float age = p->particles()[0].age;
    run(1.f);
    EXPECT_EQ(p->particles()[0].age, age) << "frozen game time freezes effects";
}

TEST_F(FxFixture, LocalSpaceParticlesMoveWithTheirObject) {
    ParticleSystem* p = effect("Muzzle");
    p->rateOverTime = 0;
    p->burstCount = 1;
    p->startSpeed = {0, 0};
    p->startLifetime = {5, 5};
    p->gameObject().setActive(true);
    p->transform().setPosition({3, 0, 0});
    // No frame runs after the move: worldPosition applies the object's current transform to the
    // stored local position.
    EXPECT_EQ(p->worldPosition(p->particles()[0]), (Vec3{3, 0, 0}));
}

TEST_F(FxFixture, PlayingAParentPlaysItsChildren) {
    ParticleSystem* root = effect("Explosion");
    root->playOnAwake = false;
    root->loop = false;
    ParticleSystem* child = effect("Smoke", &root->transform());
    child->playOnAwake = false;
    // The child's object is switched on first but stays inactive in the scene until its parent is
    // activated.
    child->gameObject().setActive(true);
    root->gameObject().setActive(true);
    EXPECT_FALSE(child->isPlaying());
    root->play();
    EXPECT_TRUE(root->isPlaying());
    EXPECT_TRUE(child->isPlaying());
    // With both arguments true the child is no longer alive at once, whereas a plain stop() lets
    // particles play out.
    root->stop(true, true);
    EXPECT_FALSE(child->isAlive());
}

using FxContent = enginetest::ContentFixture;

TEST_F(FxContent, EffectTemplateSetsItsFields) {
    // Must come before the load, so that the type name in the JSON is known.
    registerFxTypes();
    write("Fx/Blood.json", R"({"name": "Blood", "components": [{"type": "ParticleSystem", "loop": false,
        "duration": 0.1, "rateOverTime": 0, "burstCount": 5, "startLifetime": [0.2, 0.4], "startColor": "#FF0000",
        "stopAction": "Disable"}]})");
    World world(dir.string());
    auto t = world.resources().load<Template>("Fx/Blood");
    ASSERT_TRUE(t);
    GameObject* blood = world.instantiate(*t);
    auto* p = blood->getComponent<ParticleSystem>();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->particleCount(), 5);
    EXPECT_EQ(p->particles()[0].color, Color::red());
    EXPECT_GE(p->particles()[0].lifetime, 0.2f);
    EXPECT_LE(p->particles()[0].lifetime, 0.4f);
    // Half a second, longer than the longest life of 0.4 s, so the Disable action has run.
    for (int i = 0; i < 30; ++i) world.frame(kStep);
    EXPECT_FALSE(blood->activeSelf());
}

}  // namespace
}  // namespace engine
