/*
 * Sends screen pixels out as rays, meets them with the ground plane and projects the hits back,
 * and checks which camera counts as the main one and what the screen metrics report. topDownCamera
 * builds the tilted view that the projection tests share, and onGround supplies the world point
 * for a pixel. The world's input gets its screen size before a ray is asked for, because pixel
 * coordinates have a meaning only relative to that size.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "engine/scene/camera.h"
#include "engine/ui/screen.h"
#include "tests/engine/scene/ground_point.h"

using namespace engine;

namespace {

// Looks down steeply from (0, 20, -10) at (0, 0, 2), so the middle of the screen meets the ground
// at z = 2.
Camera* topDownCamera(World& w, float fov) {
    GameObject* o = w.createObject("Main Camera");
    o->tag = "MainCamera";
    o->transform().setPosition({0, 20, -10});
    o->transform().lookAt({0, 0, 2});
    Camera* c = o->addComponent<Camera>();
    c->fieldOfView = fov;
    return c;
}

}  // namespace

TEST(Camera, ScreenPointsAndWorldPointsRoundTripAtTheGamesZooms) {
    for (float fov : {75.f, 90.f}) {
        World w;
        w.input().setScreenSize(540, 960);
        Camera* cam = topDownCamera(w, fov);
        EXPECT_EQ(Camera::main(), cam);
        // The centre of the screen looks at the point the camera was aimed at.
        Vec3 centre = onGround(cam->screenPointToRay({270, 480}));
        EXPECT_NEAR(centre.x, 0, 1e-3f);
        EXPECT_NEAR(centre.z, 2, 1e-3f);
        for (Vec2 s : {Vec2{10, 10}, Vec2{530, 900}, Vec2{100, 700}}) {
            Vec3 p = onGround(cam->screenPointToRay(s));
            Vec3 back = cam->worldToScreenPoint(p);
            EXPECT_NEAR(back.x, s.x, 0.01f) << fov;
            EXPECT_NEAR(back.y, s.y, 0.01f) << fov;
            // A positive z puts the point in front of the camera; a point behind it could give the
            // same x and y.
            EXPECT_GT(back.z, 0);
        }
        // Screen right is world +x; screen up is further forward on the ground.
        EXPECT_GT(onGround(cam->screenPointToRay({500, 480})).x, 0);
        EXPECT_GT(onGround(cam->screenPointToRay({270, 900})).z, centre.z);
    }
}

TEST(Camera, WiderFieldOfViewSeesMoreGround) {
    World w;
    w.input().setScreenSize(540, 960);
    Camera* cam = topDownCamera(w, 75);
    // Pixel x = 540 is the right edge at mid height, where the ground x grows with the tangent of
    // half the angle: tan 45° / tan 37.5° is about 1.30, above the 1.2 asked for below.
    float edge75 = onGround(cam->screenPointToRay({540, 480})).x;
    cam->setFieldOfView(90);
    float edge90 = onGround(cam->screenPointToRay({540, 480})).x;
    EXPECT_GT(edge90, edge75 * 1.2f);
    // The projection agrees with the ray: the screen edge maps to clip x = 1.
    Vec3 p = onGround(cam->screenPointToRay({540, 480}));
    Mat4 vp = cam->projection(540.f / 960.f) * cam->view();
    // Rows 0 and 3 of the product give clip x and w; their quotient is the normalized x.
    float cx = vp.at(0, 0) * p.x + vp.at(0, 1) * p.y + vp.at(0, 2) * p.z + vp.at(0, 3);
    float cw = vp.at(3, 0) * p.x + vp.at(3, 1) * p.y + vp.at(3, 2) * p.z + vp.at(3, 3);
    EXPECT_NEAR(cx / cw, 1, 1e-3f);
}

TEST(Camera, MainPrefersTheTaggedCamera) {
    World w;
    Camera* other = w.createObject("Popup Camera")->addComponent<Camera>();
    EXPECT_EQ(Camera::main(), other);
    Camera* main = topDownCamera(w, 75);
    EXPECT_EQ(Camera::main(), main);
    // An inactive object's camera no longer counts, tagged or not, so the untagged one takes over
    // again.
    main->gameObject().setActive(false);
    EXPECT_EQ(Camera::main(), other);
}

TEST(Screen, MetricsDefaultToTheWholeScreenAt160Dpi) {
    World w;
    w.input().setScreenSize(720, 1280);
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_FLOAT_EQ(Screen::dpi(), 160);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 720, 1280}));
    Screen::setSafeArea({0, 0, 720, 1200});
    EXPECT_EQ(Screen::safeArea().yMax(), 1200);
    Screen::resetSafeArea();
    Screen::setDpi(0);  // unknown
    EXPECT_FLOAT_EQ(Screen::dpi(), 160);
}
