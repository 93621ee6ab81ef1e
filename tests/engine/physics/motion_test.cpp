/*
 * Checks how character controllers and rigid bodies move in a world stepped at 1/60 second. Tests
 * either call move(), which has changed the transform by the time it returns, or set forces and
 * velocities that take effect as frames are stepped. Expected positions are worked out from box
 * faces, radii and the controller's skin width, with tolerances for the discrete steps.
 */
#include <cmath>

#include "tests/engine/physics/physics_fixture.h"

using namespace physicstest;

TEST_F(PhysicsTest, CapsuleSlidesAlongAWallAtAnAngleAndStopsInTheCorner) {
    box("Wall", {0, 1, 5.5f}, {20, 2, 1});   // face at z = 5
    box("Side", {5.5f, 1, 0}, {1, 2, 20});   // face at x = 5
    CharacterController* c = character("Player", {0, 0, 3});
    int flags = c->move({-1, 0, 3});  // mostly into the wall, a little to the left
    EXPECT_TRUE(flags & CollidedSides);
    Vec3 p = c->transform().position();
    // With a radius of 0.5 the centre stops at 5 - 0.5 = 4.5, less the skin, while the sideways
    // part of the move carries on.
    EXPECT_NEAR(p.z, 4.5f - c->skinWidth(), 0.01f);
    EXPECT_LT(p.x, -0.5f);  // slid along
    EXPECT_GT(p.x, -1.001f);

    for (int i = 0; i < 30; ++i) c->move({1, 0, 1});
    p = c->transform().position();
    EXPECT_NEAR(p.x, 4.5f - c->skinWidth(), 0.01f);
    EXPECT_NEAR(p.z, 4.5f - c->skinWidth(), 0.01f);
    EXPECT_NEAR(p.y, 0, 1e-4f);
}

TEST_F(PhysicsTest, DashOfTenUnitsAFrameStopsAtTheWall) {
    box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    box("Wall", {3.1f, 1, 0}, {0.2f, 2, 4});  // a thin wall, face at x = 3
    CharacterController* c = character("Player", {0, 0, 0});
    for (int i = 0; i < 3; ++i) {
        // A dash from x = 0 would end at 10, far beyond a wall 0.2 thick, so checking the end
        // position alone would miss it. Repeating the dash shows that the body does not creep
        // through.
        c->move({10, 0, 0});
        step();
    }
    Vec3 p = c->transform().position();
    EXPECT_NEAR(p.x, 2.5f - c->skinWidth(), 0.01f);
    EXPECT_NEAR(p.y, 0, 1e-4f);  // the ground under it does not stop it
    c->move({-1, 0, 0});
    EXPECT_NEAR(c->transform().position().x, 1.5f - c->skinWidth(), 0.01f);  // and it can leave
}

TEST_F(PhysicsTest, LobbedBodyFallsUnderGravityAndLandsOnTheGround) {
    box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    SphereCollider* s = sphere("Ball", {0, 5, 0}, 0.25f);
    auto* rb = s->gameObject().addComponent<Rigidbody>();
    rb->addForce({2, 3, 0}, ForceMode::Impulse);
    step();
    EXPECT_GT(s->transform().position().y, 5);
    step(30);
    EXPECT_LT(rb->velocity().y, -1);  // falling
    // For a mass of 1 the impulse gives 2 units a second along x, and 31 frames of that make about
    // 1.03.
    EXPECT_GT(s->transform().position().x, 0.9f);
    step(200);
    EXPECT_NEAR(s->transform().position().y, 0.25f, 0.05f);
    EXPECT_NEAR(rb->velocity().y, 0, 0.05f);
}

TEST_F(PhysicsTest, ThrownTriggerEntersTheGroundAndAReusedBodyStartsAtRest) {
    struct Thrown : Component {
        void onTriggerEnter(Collider& other) override {
            if (other.compareTag("Ground")) gameObject().setActive(false);
        }
        // Runs when the hit switches the object off in mid-fall; without it the old velocity would
        // still be there at the next use.
        void onDisable() override { getComponent<Rigidbody>()->setVelocity({}); }
    };
    box("Ground", {0, -0.5f, 0}, {40, 1, 40})->gameObject().tag = "Ground";
    SphereCollider* s = sphere("Shell", {0, 2, 0}, 0.2f, true);
    auto* rb = s->gameObject().addComponent<Rigidbody>();
    s->gameObject().addComponent<Thrown>();
    rb->setVelocity({3, 4, 0});
    step(120);
    EXPECT_FALSE(s->gameObject().activeSelf());
    EXPECT_EQ(take(), (std::vector<std::string>{"Ground<Shell", "Shell<Ground"}));
    // Contact begins once the centre is less than the radius of 0.2 above the ground's top at y =
    // 0.
    EXPECT_LT(s->transform().position().y, 0.2f);

    s->gameObject().setActive(true);
    s->transform().setPosition({0, 2, 0});  // placed while active: the body goes with it
    EXPECT_EQ(rb->velocity(), Vec3::zero());
    rb->setUseGravity(false);
    step(10);
    EXPECT_NEAR(s->transform().position().y, 2, 1e-4f);
}

TEST_F(PhysicsTest, ForcesMassAndTheKinematicFlag) {
    physics.setGravity({0, 0, 0});
    SphereCollider* s = sphere("Ball", {0, 5, 0}, 0.25f);
    auto* rb = s->gameObject().addComponent<Rigidbody>();
    rb->setMass(2);
    for (int i = 0; i < 60; ++i) {
        rb->addForce({4, 0, 0});  // a steady push of 4 N on 2 kg for one second
        step();
    }
    // An acceleration of 4 / 2 = 2 gives a speed of 2 after one second and a travel of 2 · 1² / 2
    // = 1.
    EXPECT_NEAR(rb->velocity().x, 2, 0.05f);
    EXPECT_NEAR(s->transform().position().x, 1, 0.1f);

    rb->setKinematic(true);  // held by its transform now
    physics.setGravity({0, -9.81f, 0});
    Vec3 held = s->transform().position();
    step(30);
    EXPECT_EQ(s->transform().position(), held);
    rb->setKinematic(false);
    step(30);
    EXPECT_LT(s->transform().position().y, held.y - 0.5f);
}
