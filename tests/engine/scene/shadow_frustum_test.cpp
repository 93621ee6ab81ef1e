/*
 * Checks that the light's view-projection matrix covers the ground the camera sees and some height
 * above it, without stretching far beyond. Pixels become ground points through the camera's rays
 * and onGround, and inside tests them against the matrix's clip box.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "engine/scene/camera.h"
#include "engine/scene/shadow_frustum.h"
#include "tests/engine/scene/ground_point.h"

using namespace engine;

namespace {

// The box runs from -1 to 1 on each axis; the extra 0.001 lets a point on a face pass despite
// rounding.
bool inside(const Mat4& m, Vec3 p) {
    Vec3 c = m.transformPoint(p);
    return std::fabs(c.x) <= 1.001f && std::fabs(c.y) <= 1.001f && std::fabs(c.z) <= 1.001f;
}

Ray onScreen(Camera& cam, Vec2 px) { return cam.screenPointToRay(px); }

}  // namespace

TEST(ShadowFrustum, HoldsTheGroundTheCameraSeesAndWhatStandsOnIt) {
    World w;
    w.input().setScreenSize(540, 960);
    GameObject* o = w.createObject("Main Camera");
    o->transform().setPosition({3, 18, -9});
    o->transform().lookAt({3, 0, 1});
    Camera* cam = o->addComponent<Camera>();
    cam->fieldOfView = 60;
    // The second light shines straight down, parallel to the y axis, where a view built with y as
    // its up direction would break down.
    for (Vec3 light : {Vec3{0.3f, -1, 0.5f}, Vec3{0, -1, 0}, Vec3{-0.6f, -0.5f, -0.2f}}) {
        const Mat4 m = shadowViewProjection(*cam, 540.f / 960.f, light);
        // The box is convex, so once the four corners' ground points are inside, the ground
        // between them is too.
        for (Vec2 px : {Vec2{0, 0}, Vec2{540, 0}, Vec2{0, 960}, Vec2{540, 960}, Vec2{270, 480}}) {
            const Vec3 g = onGround(onScreen(*cam, px));
            EXPECT_TRUE(inside(m, g)) << "ground point " << g.x << ", " << g.z;
            EXPECT_TRUE(inside(m, g + Vec3{0, 3.5f, 0})) << "a wall top over " << g.x << ", " << g.z;
        }
        // Far outside the view is outside the box: the map's far side spends no texels.
        EXPECT_FALSE(inside(m, Vec3{3, 0, 200}));
    }
}

TEST(ShadowFrustum, ACameraLookingAtTheHorizonIsHeldToItsReach) {
    World w;
    w.input().setScreenSize(540, 960);
    GameObject* o = w.createObject("Main Camera");
    o->transform().setPosition({0, 2, 0});
    // The aim drops 0.1 over a distance of 10, so the middle ray meets the ground only 200 ahead,
    // and rays a little higher never do.
    o->transform().lookAt({0, 1.9f, 10});
    Camera* cam = o->addComponent<Camera>();
    ShadowFrustumOptions opt;
    opt.maxReach = 30;
    const Mat4 m = shadowViewProjection(*cam, 0.5625f, {0.3f, -1, 0.5f}, opt);
    for (float v : m.m) EXPECT_TRUE(std::isfinite(v));
    EXPECT_FALSE(inside(m, Vec3{0, 0, 400}));
}
