/*
 * Runs a dash trail beside a leaning player for one frame, then checks its place and heading and
 * switches its emission on and off by hand. The particle system's rate over distance serves as the
 * switch that the test reads.
 */
#include "game/player/dash_fx.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace {

using namespace engine;

TEST(DashFx, FollowsThePlayerUprightAndEmitsOnlyWhenTold) {
    World world;
    GameObject* player = world.createObject("Player");
    player->transform().setPosition({1, 0, 2});
    player->transform().setEulerAngles({20, 90, 0});  // leaning: the trail keeps only the heading
    auto* particles = world.createObject("Trail")->addComponent<ParticleSystem>();
    // It starts at a rate other than 0, so the 0 read after the frame shows that the trail itself
    // cleared it.
    particles->rateOverDistance = 3;
    auto* trail = particles->gameObject().addComponent<DashFx>();
    trail->player = &player->transform();
    trail->offset = {0, 0.5f, 0};
    trail->fx = particles;
    world.frame(1.f / 60);
    EXPECT_EQ(particles->rateOverDistance, 0);  // silent from the start
    const Vec3 at = trail->transform().position();
    EXPECT_NEAR(at.x, 1, 1e-5);
    EXPECT_NEAR(at.y, 0.5f, 1e-5);
    EXPECT_NEAR(at.z, 2, 1e-5);
    EXPECT_NEAR(trail->transform().eulerAngles().y, 90, 1e-3);
    EXPECT_NEAR(trail->transform().eulerAngles().x, 0, 1e-3);
    trail->PlayFx();
    EXPECT_FLOAT_EQ(particles->rateOverDistance, 1.4f);
    trail->ResetFx();
    EXPECT_EQ(particles->rateOverDistance, 0);
}

}  // namespace
