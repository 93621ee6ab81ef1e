/*
 * Checks a button that pulses in scale and plays a badge animation on its child at the start of
 * certain stages. The fixture puts the store in memory, and make() builds the button inactive and
 * wakes it last. Tests of the badge write the stage record before that, since the badge is judged
 * from the record in place when the button wakes.
 */
#include "game/flow/scale_object.h"

#include <gtest/gtest.h>

#include "engine/anim/animation.h"
#include "engine/core/world.h"
#include "engine/storage/store.h"
#include "engine/tween/tween.h"
#include "game/flow/stage_controller.h"
#include "tests/support/frame_step.h"

namespace {

class ScaleObjectTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Store::instance().openInMemory(); }
    // A shop button with its badge; the button wakes disabled so the record can be set first.
    ScaleObject* make() {
        engine::GameObject* button = world.createObject("BtnShop");
        button->setActive(false);
        engine::GameObject* badgeObject = world.createObject("Badge", &button->transform());
        badge = badgeObject->addComponent<engine::Animation>();
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->name = ScaleObject::badgeClip;
        clip->length = 0.5f;
        badge->addClip(clip, ScaleObject::badgeClip);
        ScaleObject* s = button->addComponent<ScaleObject>();
        // Waking comes after the child and its clip exist, so the component finds a complete
        // badge.
        button->setActive(true);
        return s;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(kStep);
    }
    engine::World world;
    engine::Animation* badge = nullptr;
};

TEST_F(ScaleObjectTest, PulsesAfterADelayBackAndForth) {
    ScaleObject* s = make();
    frames(50);  // within the delay
    EXPECT_FLOAT_EQ(s->transform().localScale().x, 1.f);
    // 50 + 64 frames make 114, which at 60 a second is the 1.9 s named here.
    frames(64);  // 1.9 s: down to 0.9
    EXPECT_NEAR(s->transform().localScale().x, 0.9f, 0.005f);
    EXPECT_NEAR(s->transform().localScale().z, 0.9f, 0.005f);
    frames(60);  // and back up
    EXPECT_NEAR(s->transform().localScale().x, 1.f, 0.005f);
}

TEST_F(ScaleObjectTest, EnablingAgainKeepsOnePulse) {
    ScaleObject* s = make();
    frames(10);
    s->gameObject().setActive(false);
    s->gameObject().setActive(true);
    // A pulse left over from the first enable would make this 2.
    EXPECT_EQ(engine::tween::activeCount(), 1);
}

TEST_F(ScaleObjectTest, TheBadgeShowsAtTheStartOfStagesTwoToTen) {
    struct Case {
        StageData record;
        bool shows;
    } cases[] = {{{1, 0}, false}, {{1, 1}, false}, {{2, 1}, true},  {{2, 2}, false},
                 {{10, 1}, true}, {{11, 1}, false}, {{3, 5}, false}};
    for (const Case& c : cases) {
        StageController::Write(c.record);
        // Replaces the fixture's badge pointer, so the check below looks at this round's button.
        make();
        EXPECT_EQ(badge->isPlaying(ScaleObject::badgeClip), c.shows) << c.record.stage << "," << c.record.level;
    }
}

TEST_F(ScaleObjectTest, WithoutAChildThereIsNoBadgeToShow) {
    // This record would show a badge, so the missing child is the one thing being tried.
    StageController::Write({2, 1});
    engine::GameObject* lone = world.createObject("Lone");
    EXPECT_NE(lone->addComponent<ScaleObject>(), nullptr);
}

}  // namespace
