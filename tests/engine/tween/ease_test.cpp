/*
 * Checks easeValue, which maps a progress t to an eased progress. The first test sweeps the whole
 * enum at and beyond both ends, the second compares single points with the curves' formulas, and
 * the third looks for curves that leave the 0 to 1 range.
 */
#include <gtest/gtest.h>

#include "engine/tween/ease.h"

namespace engine {
namespace {

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Casting the index to Ease relies on the enum's values running from 0 without gaps.
    for (size_t i = 0; i < engineEnumNames(Ease{}).size(); ++i) {
        auto e = static_cast<Ease>(i);
        EXPECT_FLOAT_EQ(easeValue(e, 0.f), 0.f) << enumName(e);
        EXPECT_FLOAT_EQ(easeValue(e, 1.f), 1.f) << enumName(e);
        EXPECT_FLOAT_EQ(easeValue(e, -0.5f), 0.f) << enumName(e);
        EXPECT_FLOAT_EQ(easeValue(e, 1.5f), 1.f) << enumName(e);
    }
}

TEST(Ease, MidpointsFollowTheirFamilies) {
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f},     {Ease::OutCubic, 0.5f, 0.875f},  {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InSine, 0.5f, 0.29289f},    {Ease::InQuart, 0.5f, 0.0625f},  {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InExpo, 0.5f, 0.03125f},    {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::OutBounce, 0.5f, 0.765625f},
    };
    for (const Case& c : cases) EXPECT_NEAR(easeValue(c.ease, c.t), c.expected, 1e-4f) << enumName(c.ease);
}

TEST(Ease, BackAndElasticOvershoot) {
    EXPECT_LT(easeValue(Ease::InBack, 0.2f), 0.f);
    EXPECT_GT(easeValue(Ease::OutBack, 0.8f), 1.f);
    bool over = false;
    // An elastic curve swings around 1, so one sample above it is enough.
    for (float t = 0.05f; t < 1; t += 0.05f) over |= easeValue(Ease::OutElastic, t) > 1.f;
    EXPECT_TRUE(over);
}

}  // namespace
}  // namespace engine
