/*
 * Checks the engine's maths by values that can be worked out by hand: rotations, damping, angles,
 * colours, curves and view culling. Angles are in degrees, except for Vec3::rotateTowards, which
 * takes radians. Most checks allow a small tolerance for float rounding.
 */
#include <gtest/gtest.h>

#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "engine/math/mathf.h"
#include "engine/math/quat.h"
#include "engine/math/view_volume.h"

using namespace engine;

namespace {
void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

// Angles come back wrapped into one turn, so -72.5 reads as 287.5 and 450 as 90.
TEST(Quat, EulerAnglesReadBackIn0To360) {
    struct Case {
        Vec3 in, out;
    };
    const Case cases[] = {
        {{0, -72.5f, 0}, {0, 287.5f, 0}},
        {{0, 0, -72.5f}, {0, 0, 287.5f}},
        {{30, 45, 60}, {30, 45, 60}},
        {{-30, 200, 10}, {330, 200, 10}},
        {{0, 450, 0}, {0, 90, 0}},
        {{0, 360, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) expectNear(Quat::euler(c.in).eulerAngles(), c.out);
}

TEST(Quat, RotationsFollowTheGameAxes) {
    // A positive turn about Y takes forward (+Z) to the right (+X); pitching by 90 looks down.
    expectNear(Quat::euler(0, 90, 0) * Vec3::forward(), Vec3::right());
    expectNear(Quat::euler(90, 0, 0) * Vec3::forward(), Vec3::down());
    // Equal parts of forward and right give a heading of 45 degrees.
    expectNear(Quat::lookRotation({1, 0, 1}).eulerAngles(), {0, 45, 0});
    expectNear(Quat::lookRotation({0, 0, -1}) * Vec3::forward(), {0, 0, -1});
    EXPECT_NEAR(Quat::angle(Quat::euler(0, 10, 0), Quat::euler(0, 70, 0)), 60, 1e-3);
    // The full turn is 90 degrees, but one call may cover only 30 of them.
    expectNear(Quat::rotateTowards(Quat::identity(), Quat::euler(0, 90, 0), 30).eulerAngles(), {0, 30, 0});
    expectNear(Quat::slerp(Quat::identity(), Quat::euler(0, 90, 0), 0.5f).eulerAngles(), {0, 45, 0});
}

TEST(Vec3, RotateTowardsIsCappedAtTheGivenRadians) {
    // Exactly opposite directions have no single plane to turn in, so a trace of right is added to
    // settle it. The last argument is the allowed change in length, here none.
    Vec3 turned = Vec3::rotateTowards(Vec3::forward(), Vec3::back() + Vec3::right() * 0.001f, 1.f, 0.f);
    EXPECT_NEAR(Vec3::angle(Vec3::forward(), turned) * mathf::kDeg2Rad, 1.f, 1e-4);
    EXPECT_NEAR(turned.length(), 1.f, 1e-5);
    // 10 radians is more than the quarter turn needed, so the direction arrives, while the length
    // grows from 1 towards 2 by only 0.5.
    expectNear(Vec3::rotateTowards(Vec3::forward(), Vec3::right() * 2, 10.f, 0.5f), Vec3::right() * 1.5f);
}

TEST(SmoothDamp, ConvergesWithoutOvershoot) {
    float value = 0, velocity = 0;
    float previous = value;
    for (int i = 0; i < 600; ++i) {
        // The velocity is passed by reference and carries the motion from call to call, so it must
        // outlive the loop body. 600 steps make 10 s, far longer than the smoothing time of 0.3 s.
        value = mathf::smoothDamp(value, 10, velocity, 0.3f, 1.f / 60.f);
        ASSERT_LE(value, 10.f);
        ASSERT_GE(value, previous);
        previous = value;
    }
    EXPECT_NEAR(value, 10, 1e-3);

    Vec3 p{0, 0, 0}, v{};
    for (int i = 0; i < 600; ++i) {
        p = Vec3::smoothDamp(p, {5, 0, -5}, v, 0.2f, 1.f / 60.f);
        // X rises and z falls, so overshoot is checked on opposite sides.
        ASSERT_LE(p.x, 5.f + 1e-5f);
        ASSERT_GE(p.z, -5.f - 1e-5f);
    }
    expectNear(p, {5, 0, -5});
}

TEST(Mathf, AnglesAndInterpolation) {
    // The shorter way round is taken: 350 to 10 crosses zero, +20 rather than -340.
    EXPECT_FLOAT_EQ(mathf::deltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(mathf::deltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(mathf::repeat(-72.5f, 360), 287.5f);
    // Goes up to 2 and back down, so 3 lands on 1.
    EXPECT_FLOAT_EQ(mathf::pingPong(3, 2), 1);
    EXPECT_FLOAT_EQ(mathf::moveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(mathf::moveTowards(9, 10, 3), 10);
    // The factor is clamped, so 2 gives the end value and not 20.
    EXPECT_FLOAT_EQ(mathf::lerp(0, 10, 2), 10);
    expectNear(Vec3::moveTowards({0, 0, 0}, {3, 4, 0}, 10), {3, 4, 0});
}

TEST(Color, ParsesHexAndRichTextNames) {
    EXPECT_EQ(Color::parse("red"), Color(1, 0, 0, 1));
    EXPECT_EQ(Color::parse("#00FF00"), Color(0, 1, 0, 1));
    // Eight digits carry alpha last: hex 80 is 128 of 255.
    EXPECT_NEAR(Color::parse("#ff000080")->a, 128 / 255.f, 1e-6);
    EXPECT_FALSE(Color::parse("#12345"));
    // The whole word must match; beginning with a known name is not enough.
    EXPECT_FALSE(Color::parse("reddish"));
}

TEST(Curve, HermiteThroughKeysAndHeldOutside) {
    Curve line = Curve::linear(0, 0, 1, 10);
    EXPECT_NEAR(line.evaluate(0.25f), 2.5f, 1e-4);
    EXPECT_FLOAT_EQ(line.evaluate(-1), 0);
    EXPECT_FLOAT_EQ(line.evaluate(2), 10);
    Curve ease = Curve::easeInOut(0, 0, 1, 1);
    EXPECT_NEAR(ease.evaluate(0.5f), 0.5f, 1e-4);
    // The ease starts slower than a straight line; with flat ends a Hermite curve gives 3 * 0.01 -
    // 2 * 0.001 = 0.028 here.
    EXPECT_LT(ease.evaluate(0.1f), 0.1f);
}

TEST(ViewVolume, KeepsEverySphereThatReachesInAndDropsThoseWhollyOutside) {
    // A camera at the origin looking down -Z: a 90-degree square frustum from 1 to 100, and a
    // box of [-1, 1] x [-1, 1] from 0.5 to 10.
    Mat4 perspective;
    // With near 1 and far 100 the depth terms are -(100 + 1) / (100 - 1) and -2 * 100 * 1 / (100 -
    // 1). The x and y scales stay at 1, which is what makes it 90 degrees.
    perspective.at(2, 2) = -101.f / 99;
    perspective.at(2, 3) = -200.f / 99;
    perspective.at(3, 2) = -1;
    perspective.at(3, 3) = 0;
    const ViewVolume frustum(perspective), box(Mat4::orthographic(-1, 1, -1, 1, 0.5f, 10));
    struct Case {
        const char* what;
        const ViewVolume& volume;
        Vec3 centre;
        float radius;
        bool kept;
    };
    // At depth 10 the frustum's side is at x = 10 and slopes at 45 degrees, so a centre at 10.5 is
    // about 0.35 outside and its radius of 1 reaches in, while 20 is about 7 outside. For the box,
    // 1.4 is 0.4 past the edge and a radius of 0.5 touches it; 1.6 is 0.6 past and does not.
    const Case cases[] = {
        {"in the middle of the frustum", frustum, {0, 0, -10}, 1, true},
        {"astride its side", frustum, {10.5f, 0, -10}, 1, true},
        {"beside it", frustum, {20, 0, -10}, 1, false},
        {"behind the eye", frustum, {0, 0, 3}, 1, false},
        {"beyond the far plane", frustum, {0, 0, -102}, 1, false},
        {"inside the box", box, {0, 0, -5}, 0.1f, true},
        {"over the box's edge", box, {1.4f, 0, -5}, 0.5f, true},
        {"past the box's edge", box, {1.6f, 0, -5}, 0.5f, false},
        {"above it", box, {0, 3, -5}, 1, false},
        {"nearer than the box", box, {0, 0, 1}, 0.4f, false},
        {"reaching past its far end", box, {0, 0, -10.5f}, 1, true},
    };
    for (const Case& c : cases) EXPECT_EQ(c.volume.touchesSphere(c.centre, c.radius), c.kept) << c.what;
}
