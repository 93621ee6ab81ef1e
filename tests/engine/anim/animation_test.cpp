/*
 * Plays JSON clips on an Animation component and checks the resulting pose, the playing flag and
 * the log. The fixture writes the clips into a content folder, then opens a World on that folder,
 * and run() steps the World by fixed frames. Clips reach the component either through addClip,
 * already loaded, or through its fields, as paths that are still to be loaded.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/anim/animation.h"
#include "engine/anim/register.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "tests/engine/core/content_fixture.h"
#include "tests/support/frame_step.h"

namespace engine {
namespace {

struct AnimationFixture : enginetest::ContentFixture {
    std::unique_ptr<World> world;
    void SetUp() override {
        ContentFixture::SetUp();
        // Curve paths start at the object that holds the Animation: the first curve scales the
        // popup itself, the second moves its child Badge.
        write("Clips/FXD_Popup_Show.json", R"({"length": 0.5, "curves": [
            {"property": "localScale", "keys": [[0, 0], [0.5, 1]]},
            {"path": "Badge", "property": "localPosition.y", "keys": [[0, -40], [0.5, 0]]}]})");
        write("Clips/FXD_Popup_Hide.json", R"({"length": 0.25, "curves": [
            {"property": "localScale", "keys": [[0, 1], [0.25, 0]]}]})");
        // The inner name differs from the file's, so playing FXD_Blink shows that a clip goes by
        // the name written inside it.
        write("Clips/Blink.json", R"({"name": "FXD_Blink", "length": 0.2, "loop": true})");
        write("Clips/Broken.json", R"({"length": "long"})");
        world = std::make_unique<World>(dir.string());
        registerAnimTypes();
    }
    void run(float seconds) {
        // Adding a half rounds to the nearest frame; plain truncation would lose one when the
        // quotient lands just under a whole number.
        int frames = static_cast<int>(seconds / kStep + 0.5f);
        for (int i = 0; i < frames; ++i) world->frame(kStep);
    }
};

TEST_F(AnimationFixture, NamedClipsPlayWithTheirLengths) {
    GameObject* popup = world->createObject("Popup");
    GameObject* badge = world->createObject("Badge", &popup->transform());
    // x must still be 3 at the end while y goes from 7 to the clip's 0, which tells the driven
    // axis from the others.
    badge->transform().setLocalPosition({3, 7, 0});
    auto* anim = popup->addComponent<Animation>();
    auto show = world->resources().load<AnimationClip>("Clips/FXD_Popup_Show");
    auto hide = world->resources().load<AnimationClip>("Clips/FXD_Popup_Hide");
    anim->addClip(show, show->name);
    anim->addClip(hide, hide->name);
    EXPECT_FLOAT_EQ(anim->clipLength("FXD_Popup_Show"), 0.5f);
    EXPECT_FLOAT_EQ(anim->clipLength("FXD_Popup_Hide"), 0.25f);
    EXPECT_EQ(anim->clipLength("Other"), 0.f);

    ASSERT_TRUE(anim->play("FXD_Popup_Show"));
    // No frame has run yet, so play() itself must apply the keys at time 0.
    EXPECT_EQ(popup->transform().localScale(), Vec3::zero());
    run(0.25f);
    EXPECT_NEAR(popup->transform().localScale().x, 0.5f, 0.05f);
    EXPECT_TRUE(anim->isPlaying("FXD_Popup_Show"));
    // 0.25 + 0.3 s passes the clip's 0.5 s, and the last keys stay applied after it ends.
    run(0.3f);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(popup->transform().localScale(), Vec3::one());
    EXPECT_EQ(badge->transform().localPosition(), (Vec3{3, 0, 0})) << "only y is driven";

    EXPECT_TRUE(anim->play("FXD_Popup_Hide"));
    world->time().timeScale = 0;
    run(1.f);
    EXPECT_TRUE(anim->isPlaying()) << "clips run on game time";
    world->time().timeScale = 1;
    run(0.3f);
    EXPECT_EQ(popup->transform().localScale(), Vec3::zero());

    log::Capture capture;
    EXPECT_FALSE(anim->play("FXD_Nothing"));
    EXPECT_FALSE(anim->play("FXD_Nothing"));
    EXPECT_EQ(capture.count("no animation clip \"FXD_Nothing\""), 1u);
}

TEST_F(AnimationFixture, FieldsRegisterClipsAndBrokenOnesAreLeftOut) {
    log::Capture capture;
    GameObject* o = world->createObject("Notify");
    // Inactive while the fields are filled in, so that they are complete when activation reads
    // them.
    o->setActive(false);
    auto* anim = o->addComponent<Animation>();
    anim->clips = {ResourceRef<AnimationClip>("Clips/Blink", nullptr), ResourceRef<AnimationClip>("Clips/Broken", nullptr)};
    anim->clip = ResourceRef<AnimationClip>("Clips/Blink", nullptr);
    anim->playAutomatically = true;
    o->setActive(true);
    // Blink stands in both clips and clip but counts once, and Broken adds nothing.
    EXPECT_EQ(anim->clipCount(), 1);
    EXPECT_TRUE(anim->isPlaying("FXD_Blink")) << "named by its file";
    EXPECT_TRUE(capture.contains("Broken.json: length: expected a number of seconds"));
    run(1.f);
    EXPECT_TRUE(anim->isPlaying()) << "a looping clip goes on";
}

// A parent enabled with its children can play a child's clip from its own enable, before the
// child's awake has run.
TEST_F(AnimationFixture, AClipFieldPlaysBeforeItsComponentsAwake) {
    struct PlaysChild : Component {
        Animation* child = nullptr;
        bool played = false;
        void onEnable() override { played = child->play("FXD_Blink"); }
    };
    GameObject* parent = world->createObject("Screen");
    parent->setActive(false);
    GameObject* mark = world->createObject("Mark", &parent->transform());
    auto* anim = mark->addComponent<Animation>();
    anim->clips = {ResourceRef<AnimationClip>("Clips/Blink", nullptr)};
    auto* screen = parent->addComponent<PlaysChild>();
    screen->child = anim;
    // The parent's onEnable runs inside this call, so play() has to take in the child's clips
    // itself if its awake is still to come.
    parent->setActive(true);
    EXPECT_TRUE(screen->played);
    EXPECT_TRUE(anim->isPlaying("FXD_Blink"));
    EXPECT_EQ(anim->clipCount(), 1) << "taken in once";
}

}  // namespace
}  // namespace engine
