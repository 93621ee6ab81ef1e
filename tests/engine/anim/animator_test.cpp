/*
 * Runs animators from JSON controllers in a World stepped by fixed frames and checks their states,
 * events, poses and log messages. The first tests use states without clips: a Gunner beside the
 * Animator records the event calls, so counts and last arguments show what fired and when. The
 * later ones give states and overlays real clips and read the angles of a small figure's hips and
 * arm. In both fixtures the content is written and the types registered before a controller is
 * set, because setController loads the controller and enters a state at once.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/anim/register.h"
#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "tests/engine/core/content_fixture.h"
#include "tests/support/frame_step.h"

namespace engine {
namespace {

// A behaviour with the methods the controllers' events name.
struct Gunner : Component {
    // The -1 starting values are ones that no event in these controllers passes, so a call that
    // never came is visible.
    int shots = 0, ends = 0, lastInt = -1;
    float lastFloat = -1;
    std::string lastText;
    void Shot() { ++shots; }
    void EndShot() { ++ends; }
    void Invoke(int index) { lastInt = index; }
    void SetEmiter(float rate) { lastFloat = rate; }
    void Say(const std::string& text) { lastText = text; }
    // Binds the method names used in controller files to members; the parameter type of each one
    // (none, int, float or text) is what the event's arg has to supply.
    static void animMethods(AnimMethods& m) {
        m.add<&Gunner::Shot>("Shot").add<&Gunner::EndShot>("EndShot").add<&Gunner::Invoke>("Invoke");
        m.add<&Gunner::SetEmiter>("SetEmiter").add<&Gunner::Say>("Say");
    }
};
// Inherits the methods of its base.
struct PoisonGunner : Gunner {
    using Super = Gunner;
};

// Idle and Run switch on either side of Speed 0.1, and exactly 0.1 meets neither condition, so the
// state stays. The "*" transition can start from another state whatever it is, and needs the dash
// trigger. Dash leaves by its exit time alone, without a condition. Fire and Shoot have no
// transitions of their own and are entered by play or crossFade.
const char* kPlayer = R"({
  "parameters": [{"name": "Speed", "type": "float"}, {"name": "isLockOn", "type": "bool"},
                 {"name": "dash", "type": "trigger"}, {"name": "Level", "type": "int", "default": 2}],
  "default": "Idle",
  "states": [{"name": "Idle", "length": 1, "loop": true},
             {"name": "Run", "length": 0.5, "loop": true},
             {"name": "Fire", "length": 0.5, "loop": true},
             {"name": "Dash", "length": 0.3},
             {"name": "Shoot", "length": 1, "loop": true}],
  "transitions": [{"from": "Idle", "to": "Run", "duration": 0.1, "when": [["Speed", ">", 0.1]]},
                  {"from": "Run", "to": "Idle", "duration": 0.1, "when": [["Speed", "<", 0.1]]},
                  {"from": "*", "to": "Dash", "when": [["dash"]]},
                  {"from": "Dash", "to": "Idle", "exitTime": 1, "duration": 0.05}],
  "events": [{"state": "Fire", "time": 0.25, "method": "Shot"},
             {"state": "Fire", "time": 0.45, "method": "EndShot"},
             {"state": "Idle", "time": 0.5, "method": "EndShot"},
             {"state": "Shoot", "time": 0.05, "method": "Shot"},
             {"state": "Dash", "time": 0, "method": "SetEmiter", "arg": 1.4},
             {"state": "Dash", "time": 0.1, "method": "Invoke", "arg": 3},
             {"state": "Dash", "time": 0.2, "method": "Say", "arg": "hi"}]
})";

struct AnimatorFixture : enginetest::ContentFixture {
    std::unique_ptr<World> world;
    GameObject* object = nullptr;
    Animator* animator = nullptr;
    Gunner* gunner = nullptr;

    // The controller comes last: the file must exist and the Gunner must be on the object before
    // events can reach it. Tests therefore begin in Idle at time 0.
    void SetUp() override {
        ContentFixture::SetUp();
        registerAnimTypes();
        registerAnimMethods<Gunner>();
        registerAnimMethods<PoisonGunner>();
        write("Animator/Player.json", kPlayer);
        world = std::make_unique<World>(dir.string());
        object = world->createObject("Body");
        gunner = object->addComponent<Gunner>();
        animator = object->addComponent<Animator>();
        ASSERT_TRUE(animator->setController("Player"));
    }
    void run(float seconds) {
        // Rounds to the nearest frame, so that a quotient such as 29.9999 still gives 30 frames.
        int frames = static_cast<int>(seconds / kStep + 0.5f);
        for (int i = 0; i < frames; ++i) world->frame(kStep);
    }
};

TEST_F(AnimatorFixture, StartsInTheDefaultStateWithDefaultParameters) {
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_EQ(animator->getInteger("Level"), 2);
    EXPECT_FALSE(animator->getBool("isLockOn"));
}

TEST_F(AnimatorFixture, LoopingStateFiresItsEventOncePerPass) {
    animator->play("Fire");
    // Four passes of the 0.5 s state, so each of its two events fires four times. Idle was left at
    // time 0, before its own EndShot could add to the count.
    run(2.0f);
    EXPECT_EQ(gunner->shots, 4);
    EXPECT_EQ(gunner->ends, 4);
    // The time has wrapped at the end of the fourth pass, hence near 0 and not near 4.
    EXPECT_NEAR(animator->normalizedTime(), 0.f, 0.05f);
    world->time().timeScale = 0;
    // Unfrozen, this second would hold two more passes and bring the shots to 6.
    run(1.f);
    EXPECT_EQ(gunner->shots, 4) << "frozen game time freezes animators";
}

TEST_F(AnimatorFixture, CrossFadeFiresTheEnteredStateOnlyAndIsIdempotent) {
    run(0.45f);  // Idle's event at 0.5 is just ahead
    animator->crossFade("Shoot", 0.2f);
    // 30 frames make 0.5 s. If each repeated request restarted Shoot, it would never get to its
    // event at 0.05 and the fade would never end, so one shot and no transition prove that repeats
    // are ignored.
    for (int i = 0; i < 30; ++i) {
        animator->crossFade("Shoot", 0.2f);  // asked every frame, as the game does
        world->frame(kStep);
    }
    EXPECT_EQ(gunner->ends, 0) << "the state being left fires no more";
    EXPECT_EQ(gunner->shots, 1);
    EXPECT_FALSE(animator->inTransition());
    // Shoot is now 1.5 s in, so its event has come round once more, in the second pass.
    run(1.f);
    EXPECT_EQ(gunner->shots, 2);
}

TEST_F(AnimatorFixture, PlayingTheCurrentStateKeepsItsTimeUnlessATimeIsGiven) {
    animator->play("Fire");
    run(0.3f);
    // Without a time argument this request is ignored, and the state stays about 0.3 s in; the
    // explicit 0 further down rewinds it.
    animator->play("Fire");
    EXPECT_GT(animator->stateTime(), 0.25f);
    animator->play("Fire", 0);
    EXPECT_EQ(animator->stateTime(), 0.f);
}

TEST_F(AnimatorFixture, AStateThatHasEndedStartsAgainWhenAskedFor) {
    // Shot2 does not loop, so it can come to an end, which is the condition for a repeated request
    // to start it over.
    write("Animator/Boss.json", R"({"states": [{"name": "Idle", "length": 1, "loop": true},
                                               {"name": "Shot2", "length": 0.5}],
                                    "events": [{"state": "Shot2", "time": 0.2, "method": "Shot"}]})");
    ASSERT_TRUE(animator->setController("Boss"));
    // Each attack lasts 0.4 + 0.6 = 1 s and Shot2 only 0.5 s. The state has therefore ended before
    // the next round asks for it, and its one event fires once in each of the three rounds.
    for (int attack = 0; attack < 3; ++attack) {
        for (int i = 0; i < 24; ++i) {  // 0.4 s of asking: it still plays, so it goes on
            animator->crossFade("Shot2", 0.1f);
            world->frame(kStep);
        }
        run(0.6f);  // it has ended; the next attack starts it again
    }
    EXPECT_EQ(gunner->shots, 3);
}

TEST_F(AnimatorFixture, ParametersDriveTransitionsAndTriggersAreSpent) {
    animator->setFloat("Speed", 1);
    // One frame is enough to test the condition and begin the fade to Run; the 0.1 s fade is still
    // under way after it.
    world->frame(kStep);
    EXPECT_EQ(animator->currentState(), "Run");
    EXPECT_TRUE(animator->inTransition());
    EXPECT_EQ(animator->previousState(), "Idle");
    run(0.2f);
    EXPECT_FALSE(animator->inTransition());

    animator->setTrigger("dash");
    world->frame(kStep);
    EXPECT_EQ(animator->currentState(), "Dash");
    EXPECT_FALSE(animator->getBool("dash")) << "taken by the transition";
    EXPECT_FLOAT_EQ(gunner->lastFloat, 1.4f) << "an event at the start of a state fires on entry";
    // With Speed left at 1, Idle would pass straight on to Run after the dash, and the last check
    // would fail.
    animator->setFloat("Speed", 0);
    // 0.35 s goes past both later Dash events and past the end of its 0.3 s, where exitTime 1 lets
    // it go to Idle.
    run(0.35f);
    EXPECT_EQ(gunner->lastInt, 3);
    EXPECT_EQ(gunner->lastText, "hi");
    EXPECT_EQ(animator->currentState(), "Idle") << "left by its exit time";
}

TEST_F(AnimatorFixture, ControllerSwapKeepsWhatBothHave) {
    // Shares Speed with Player under the same type, isLockOn under another type, and the state
    // Fire. It names no default state.
    write("Animator/Rifle.json", R"({
      "parameters": [{"name": "Speed", "type": "float"}, {"name": "isLockOn", "type": "int"},
                     {"name": "Recoil", "type": "float", "default": 0.5}],
      "states": [{"name": "Aim", "length": 1, "loop": true}, {"name": "Fire", "length": 0.25, "loop": true}]})");
    // Not zero, so that a kept value can be told from a default, yet below 0.1, so that Idle does
    // not move on to Run.
    animator->setFloat("Speed", 0.05f);
    animator->setBool("isLockOn", true);
    animator->play("Fire");
    run(0.1f);
    ASSERT_TRUE(animator->setController("Rifle"));
    EXPECT_FLOAT_EQ(animator->getFloat("Speed"), 0.05f);
    EXPECT_EQ(animator->getInteger("isLockOn"), 0) << "another type: starts from its default";
    EXPECT_FLOAT_EQ(animator->getFloat("Recoil"), 0.5f);
    EXPECT_EQ(animator->currentState(), "Fire") << "the same state goes on";
    animator->play("Idle");  // not in this controller: reported, nothing changes
    EXPECT_EQ(animator->currentState(), "Fire");

    ASSERT_TRUE(animator->setController("Player"));
    // Returns to a state that Rifle lacks, so that the next swap cannot carry it over and has to
    // fall back to Aim, the first state listed.
    animator->play("Idle");
    ASSERT_TRUE(animator->setController("Rifle"));
    EXPECT_EQ(animator->currentState(), "Aim") << "no Idle here: the default state";
}

TEST_F(AnimatorFixture, EventsReachSubclassesAndEnabledBehavioursOnly) {
    GameObject* other = world->createObject("Poison");
    auto* poison = other->addComponent<PoisonGunner>();
    auto* off = other->addComponent<Gunner>();
    // Both behaviours sit on the same object and have the method, so being disabled is the only
    // reason for this one to get no call.
    off->setEnabled(false);
    auto* a = other->addComponent<Animator>();
    a->setController("Player");
    a->play("Fire");
    // One pass of Fire holds a single Shot event.
    run(0.5f);
    EXPECT_EQ(poison->shots, 1);
    EXPECT_EQ(off->shots, 0);
}

TEST_F(AnimatorFixture, MissingMethodIsReportedOnce) {
    log::Capture capture;
    world->destroy(gunner);
    // Steps a frame between the removal and the play, so that the Gunner is gone when the events
    // come up.
    world->frame(kStep);
    animator->play("Fire");
    run(2.f);
    // Four passes miss the method four times and log it once. The quote before Shot keeps messages
    // about EndShot out of the count.
    EXPECT_EQ(capture.count("has the event method \"Shot\""), 1u);
}

TEST_F(AnimatorFixture, UnknownParameterIsReportedOnceAndIgnored) {
    log::Capture capture;
    for (int i = 0; i < 5; ++i) animator->setFloat("Sped", 1);
    EXPECT_EQ(capture.count("no parameter \"Sped\""), 1u);
    EXPECT_EQ(animator->getFloat("Speed"), 0.f);
}

using AnimatorContent = enginetest::ContentFixture;

TEST_F(AnimatorContent, BadEntriesAreReportedOnceWithTheFileAndLeftOut) {
    // Four entries are bad: two transitions with an unknown state, one with an unknown parameter,
    // and an event of an unknown state. The last transition and the last event are good and must
    // survive.
    write("Animator/Broken.json", R"({
      "parameters": [{"name": "go", "type": "trigger"}],
      "states": [{"name": "A", "length": 1, "loop": true}, {"name": "B", "length": 1}],
      "transitions": [{"from": "A", "to": "Nowhere", "when": [["go"]]},
                      {"from": "Gone", "to": "B", "when": [["go"]]},
                      {"from": "A", "to": "B", "when": [["stop"]]},
                      {"from": "A", "to": "B", "when": [["go"]]}],
      "events": [{"state": "C", "time": 0.1, "method": "Shot"}, {"state": "B", "time": 0.1, "method": "Shot"}]})");
    write("Animator/NotJson.json", "{ states: ");
    const std::string file = (dir / "Animator/Broken.json").string();
    log::Capture capture;
    World world(dir.string());
    // This fixture has no SetUp of its own that registers the methods, so the test does it.
    registerAnimMethods<Gunner>();
    GameObject* o = world.createObject("o");
    auto* g = o->addComponent<Gunner>();
    auto* a = o->addComponent<Animator>();
    ASSERT_TRUE(a->setController("Broken"));
    // Each message carries the file's path, so this counts one message for each of the four bad
    // entries.
    EXPECT_EQ(capture.count(file), 4u);
    EXPECT_TRUE(capture.contains("transitions[0]: no state \"Nowhere\""));
    EXPECT_TRUE(capture.contains("transitions[1]: no state \"Gone\""));
    EXPECT_TRUE(capture.contains("transitions[2].when[0]: no parameter \"stop\""));
    EXPECT_TRUE(capture.contains("events[0]: no state \"C\""));
    EXPECT_EQ(a->controllerAsset()->transitions.size(), 1u);
    a->setTrigger("go");
    // Twenty frames, about a third of a second, go past B's event at 0.1 but stay within its
    // length of 1.
    for (int i = 0; i < 20; ++i) world.frame(kStep);
    EXPECT_EQ(a->currentState(), "B");
    EXPECT_EQ(g->shots, 1);

    EXPECT_FALSE(a->setController("NotJson"));
    EXPECT_FALSE(a->setController("NotJson"));
    EXPECT_FALSE(a->setController("Missing"));
    // The count is from one: in "{ states: " the third byte is the unquoted s, where the text
    // stops being JSON.
    EXPECT_EQ(capture.count("NotJson.json: byte 3: not valid JSON"), 1u);
    EXPECT_EQ(capture.count("Animator/Missing: no animator controller"), 1u);
    EXPECT_EQ(a->currentState(), "B") << "the old controller stays";
}

TEST_F(AnimatorContent, TemplateFieldLoadsTheControllerOnAwake) {
    write("Animator/Player.json", kPlayer);
    World world(dir.string());
    registerAnimTypes();
    // A template names the controller by its full content path, while setController takes the name
    // inside the Animator folder.
    Json node = {{"name", "Boss"}, {"components", {{{"type", "Animator"}, {"controller", "Animator/Player"}, {"speed", 2}}}}};
    write("Boss.json", node.dump());
    auto t = world.resources().load<Template>("Boss");
    ASSERT_TRUE(t);
    GameObject* boss = world.instantiate(*t);
    auto* a = boss->getComponent<Animator>();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->currentState(), "Idle");
    EXPECT_FLOAT_EQ(a->speed, 2.f);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A figure's arm swings by its state's clip: a looping walk, a held fall, blended on the fade.
struct PoseFixture : enginetest::ContentFixture {
    std::unique_ptr<World> world;
    Animator* animator = nullptr;
    Transform* arm = nullptr;
    Transform* hips = nullptr;

    void SetUp() override {
        ContentFixture::SetUp();
        registerAnimTypes();
        // The arm swings 80 degrees in half a second, so it is at -40 at the start, 0 at 0.25 s
        // and +40 at 0.5 s.
        write("Clips/Walk.json", R"({"length": 1, "loop": true,
            "curves": [{"path": "Hips/Arm", "property": "localEulerAngles.x", "keys": [[0, -40], [0.5, 40], [1, -40]]}]})");
        // The figures have no Tail, so the second curve finds no part; the Hips curve has to work
        // all the same.
        write("Clips/Fall.json", R"({"length": 0.5,
            "curves": [{"path": "Hips", "property": "localEulerAngles.x", "keys": [[0, 0], [0.5, -80]]},
                       {"path": "Hips/Tail", "property": "localScale", "keys": [[0, 1], [0.5, 2]]}]})");
        // The knock: offsets, back to none at its end.
        write("Clips/Knock.json", R"({"length": 0.2,
            "curves": [{"path": "Hips", "property": "localEulerAngles.x", "keys": [[0, 0], [0.1, -20], [0.2, 0]]},
                       {"path": "Hips/Arm", "property": "localEulerAngles.z", "keys": [[0, 0], [0.1, 30], [0.2, 0]]},
                       {"path": "Hips/Arm", "property": "localPosition.y", "keys": [[0, 0], [0.1, 0.5], [0.2, 0]]}]})");
        write("Animator/Figure.json", R"({"default": "Walk",
            "states": [{"name": "Walk", "length": 1, "loop": true, "clip": "Clips/Walk"},
                       {"name": "Stand", "length": 1, "loop": true},
                       {"name": "Die", "length": 1, "clip": "Clips/Fall"},
                       {"name": "Broken", "length": 1, "clip": "Clips/Missing"}],
            "overlays": [{"name": "Hit", "clip": "Clips/Knock"}, {"name": "Lost", "clip": "Clips/Missing"}]})");
        world = std::make_unique<World>(dir.string());
        animator = figure("Figure", hips, arm);
    }
    // Builds root, Hips and Arm in the nesting the clip paths expect and hands the two parts back
    // through the references. The check is an EXPECT because ASSERT can only be used in functions
    // that return void.
    Animator* figure(const std::string& name, Transform*& hipsOut, Transform*& armOut) {
        GameObject* root = world->createObject(name);
        hipsOut = &world->createObject("Hips", &root->transform())->transform();
        armOut = &world->createObject("Arm", hipsOut)->transform();
        auto* a = root->addComponent<Animator>();
        EXPECT_TRUE(a->setController("Figure"));
        return a;
    }
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) world->frame(kStep);
    }
    // Measured as a signed difference from 0, so that a swing to -40 compares as -40 even where
    // the Euler angle reads 320.
    float armX() const { return mathf::deltaAngle(0, arm->localEulerAngles().x); }
    float hipsX() const { return mathf::deltaAngle(0, hips->localEulerAngles().x); }
    float armZ() const { return mathf::deltaAngle(0, arm->localEulerAngles().z); }
};

TEST_F(PoseFixture, ALoopingClipPosesItsPartAtTheStatesTimeAndWraps) {
    run(0.25f);
    // The arm turns 160 degrees a second, about 2.7 in a frame of a sixtieth, so a pose one frame
    // out would already fail this tolerance.
    EXPECT_NEAR(armX(), 0, 1.5f);
    run(0.25f);
    EXPECT_NEAR(armX(), 40, 1.5f);
    run(1.f);  // one more pass: the clip wraps with the state
    EXPECT_NEAR(armX(), 40, 1.5f);
}

TEST_F(PoseFixture, AFadeBlendsFromWhereThePartsAreAndANonLoopingClipHoldsItsEnd) {
    run(0.5f);  // arm at +40, hips upright
    animator->crossFade("Die", 0.2f);
    run(0.1f);
    EXPECT_LT(hipsX(), 0) << "the fall has begun";
    // At 0.1 s the clip stands at -80 * 0.1 / 0.5 = -16; half weight makes that -8, and one degree
    // of slack puts the bound at -9.
    EXPECT_GT(hipsX(), -16 * 0.5f - 1) << "halfway through the fade, half of the clip's pose at 0.1 s at most";
    run(2.f);
    EXPECT_NEAR(hipsX(), -80, 0.5f) << "the fall holds its end, though its tail part is missing";
    EXPECT_NEAR(armX(), 40, 1.5f) << "a part the state's clip does not name stays where it was";
}

TEST_F(PoseFixture, AStateWithoutAClipOrWithAMissingOneLeavesThePartsAlone) {
    run(0.5f);
    animator->play("Stand");
    // Had the walk gone on, these 0.3 s would have brought the arm from 40 down to about -8.
    run(0.3f);
    EXPECT_NEAR(armX(), 40, 1.5f);
    animator->play("Broken");
    run(0.3f);
    EXPECT_NEAR(armX(), 40, 1.5f);
}

// A hurt figure beside one left alone: the overlay rides on the walk and leaves no trace.
TEST_F(PoseFixture, AnOverlayAddsToTheStatesPoseWithoutLeavingItAndLeavesNothingBehind) {
    Transform *twinHips = nullptr, *twinArm = nullptr;
    // The twin gets the same frames but no overlay, so it shows what the walk alone gives at each
    // moment.
    Animator* twin = figure("Twin", twinHips, twinArm);
    run(0.25f);
    animator->playOverlay("Hit");
    EXPECT_EQ(animator->currentOverlay(), "Hit");
    run(0.1f);  // the knock's peak
    EXPECT_EQ(animator->currentState(), "Walk");
    EXPECT_NEAR(animator->stateTime(), twin->stateTime(), 1e-5f) << "the walk goes on underneath";
    EXPECT_NEAR(hipsX(), -20, 1.f) << "a part the state does not pose";
    EXPECT_NEAR(armZ(), 30, 1.f);
    EXPECT_NEAR(armX(), mathf::deltaAngle(0, twinArm->localEulerAngles().x), 0.5f) << "the walk's swing stays";
    EXPECT_NEAR(arm->localPosition().y, 0.5f, 0.02f);
    // 0.25 s after the start the 0.2 s knock is over, and its offsets must be gone.
    run(0.15f);
    EXPECT_EQ(animator->currentOverlay(), "");
    // Compared exactly, since the walk never poses the hips: what the overlay found there has to
    // come back unchanged. The arm's rotation is allowed a tiny rounding difference.
    EXPECT_EQ(hips->localRotation(), twinHips->localRotation());
    EXPECT_NEAR(Quat::angle(arm->localRotation(), twinArm->localRotation()), 0, 1e-3f);
    EXPECT_EQ(arm->localPosition(), twinArm->localPosition());
}

TEST_F(PoseFixture, PlayingTheOverlayAgainStartsItOverWithoutAddingUp) {
    animator->playOverlay("Hit");
    run(0.1f);
    const float peak = hipsX();
    run(0.05f);
    // At 0.15 s the first knock still holds the hips at -10; if that were kept under the new one,
    // the second peak would be -30 instead of -20.
    animator->playOverlay("Hit");
    run(0.1f);
    EXPECT_NEAR(hipsX(), peak, 0.01f) << "the second blow's peak is the first one's";
    run(0.05f);
    EXPECT_EQ(animator->currentOverlay(), "Hit") << "0.3 s after the first blow, 0.15 s after the second";
    run(0.1f);
    EXPECT_EQ(animator->currentOverlay(), "");
    EXPECT_NEAR(hipsX(), 0, 1e-4f);
}

TEST_F(PoseFixture, AStoppedOverlayFadesOutAndAPartMovedMeanwhileKeepsWhatItWasGiven) {
    animator->playOverlay("Hit");
    run(0.05f);
    // The knock stands at -10 here. The value set now becomes the new base, so the peak gives 30 -
    // 20 = 10.
    hips->setLocalEulerAngles({30, 0, 0});  // moved by something else between two frames
    run(0.05f);
    EXPECT_NEAR(hipsX(), 30 - 20, 1.f) << "the knock is laid over the new pose";
    animator->stopOverlay(0.1f);
    run(0.05f);
    // The knock is never more than 20 degrees, so at half weight it takes at most 10 and leaves at
    // least 20, above the bound of 18.
    EXPECT_GT(hipsX(), 30 - 20 * 0.6f) << "half faded";
    EXPECT_LT(hipsX(), 30 - 1);
    run(0.05f);
    EXPECT_EQ(animator->currentOverlay(), "");
    EXPECT_NEAR(hipsX(), 30, 1e-3f);

    animator->playOverlay("Hit");
    run(0.1f);
    // No frame follows: a fade of 0 must take the offset off within the call.
    animator->stopOverlay(0);
    EXPECT_NEAR(hipsX(), 30, 1e-3f) << "at once";
}

TEST_F(PoseFixture, AnUnknownOverlayIsReportedOnceAndOneWithoutItsClipPosesNothing) {
    log::Capture capture;
    run(0.5f);
    for (int i = 0; i < 3; ++i) animator->playOverlay("Flinch");
    EXPECT_EQ(capture.count("no overlay \"Flinch\" to play"), 1u);
    EXPECT_EQ(animator->currentOverlay(), "");
    // This overlay is in the controller but its clip is not on disk, so playing it must leave the
    // hips, which the walk does not pose, at 0.
    animator->playOverlay("Lost");
    run(0.1f);
    EXPECT_NEAR(hipsX(), 0, 1e-4f);
}

}  // namespace
}  // namespace engine
