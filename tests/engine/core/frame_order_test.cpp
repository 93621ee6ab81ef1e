#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "tests/engine/core/recorder.h"
#include "tests/support/frame_step.h"

using namespace engine;
using enginetest::Journal;
using enginetest::Recorder;

namespace {
// A system that writes every phase call it receives into the journal, at the place `Place`.
template <SystemOrder Place>
class Probe : public System {
public:
    static constexpr SystemOrder order = Place;
    using System::System;
    Journal* journal = nullptr;
    std::string who;
    void onInput() override { journal->add(who, "input"); }
    void onPhysics() override { journal->add(who, "physics"); }
    void onTweens() override { journal->add(who, "tweens"); }
    void onAnimation() override { journal->add(who, "animation"); }
    void onNavigation() override { journal->add(who, "navigation"); }
    void onEndOfFrame() override { journal->add(who, "endOfFrame"); }
    void onSceneUnloaded() override { journal->add(who, "sceneUnloaded"); }
};
using FirstProbe = Probe<SystemOrder::First>;
using PhysicsProbe = Probe<SystemOrder::Physics>;
using LastProbe = Probe<SystemOrder::Last>;

template <class P>
P& probe(World& w, Journal& j, const char* who) {
    P& p = w.system<P>();
    p.journal = &j;
    p.who = who;
    return p;
}

struct GuiRecorder : Recorder {
    using Recorder::Recorder;
    void onGui() override { journal.add(who, "gui"); }
};

// Asks for the scene "Next" in every update.
struct SceneChanger : GuiRecorder {
    using GuiRecorder::GuiRecorder;
    void update() override {
        GuiRecorder::update();
        world().loadScene("Next");
    }
};

}  // namespace

TEST(FrameOrder, TwoFramesWithASceneLoadBetweenCallEveryPhaseAndSystemInTheDeclaredOrder) {
    Journal j;  // outlives the world, which reports destroys as it goes
    World w;
    w.registerScene("Next", [&](World& world) { world.createObject("n")->addComponent<GuiRecorder>(j, "N"); });
    // Made last first: the declared order decides, not the order of first use.
    probe<LastProbe>(w, j, "Last");
    probe<PhysicsProbe>(w, j, "Physics");
    probe<FirstProbe>(w, j, "First");
    w.createObject("a")->addComponent<SceneChanger>(j, "A");
    GameObject* kept = w.createObject("k");
    kept->addComponent<GuiRecorder>(j, "K");
    w.dontDestroyOnLoad(kept);
    j.calls.clear();

    w.frame(kStep);
    w.frame(kStep);
    const std::vector<std::string> frame1 = {
        "First.input", "Physics.input", "Last.input",
        "First.physics", "Physics.physics", "Last.physics",
        "A.start", "K.start",
        "A.update", "K.update",
        "First.tweens", "Physics.tweens", "Last.tweens",
        "First.animation", "Physics.animation", "Last.animation",
        "First.navigation", "Physics.navigation", "Last.navigation",
        "A.late", "K.late",
        "A.gui", "K.gui",
        "First.endOfFrame", "Physics.endOfFrame", "Last.endOfFrame",
        // The load: the old scene goes, the systems hear it, the new scene wakes.
        "A.disable", "A.destroy",
        "First.sceneUnloaded", "Physics.sceneUnloaded", "Last.sceneUnloaded",
        "N.awake", "N.enable"};
    // The persistent K stays where it was in the update order; N starts and follows it.
    const std::vector<std::string> frame2 = {
        "First.input", "Physics.input", "Last.input",
        "First.physics", "Physics.physics", "Last.physics",
        "N.start",
        "K.update", "N.update",
        "First.tweens", "Physics.tweens", "Last.tweens",
        "First.animation", "Physics.animation", "Last.animation",
        "First.navigation", "Physics.navigation", "Last.navigation",
        "K.late", "N.late",
        "K.gui", "N.gui",
        "First.endOfFrame", "Physics.endOfFrame", "Last.endOfFrame"};
    std::vector<std::string> both = frame1;
    both.insert(both.end(), frame2.begin(), frame2.end());
    EXPECT_EQ(j.calls, both);
    EXPECT_EQ(w.sceneName(), "Next");
    EXPECT_EQ(w.sceneLoadCount(), 1u);
}

TEST(FrameOrder, ASystemMadeDuringAPhaseJoinsItOnlyIfItsPlaceIsStillAhead) {
    Journal j;
    World w;
    // Physics's input call makes a system placed before it and one placed after it.
    struct Maker : Probe<SystemOrder::Physics> {
        using Probe::Probe;
        void onInput() override {
            Probe::onInput();
            if (world().findSystem<FirstProbe>()) return;
            probe<FirstProbe>(world(), *journal, "First");
            probe<LastProbe>(world(), *journal, "Last");
        }
    };
    probe<Maker>(w, j, "Physics");
    w.frame(kStep);
    const std::vector<std::string> phases(j.calls.begin(), j.calls.begin() + 5);
    EXPECT_EQ(phases, (std::vector<std::string>{"Physics.input", "Last.input", "First.physics", "Physics.physics",
                                                "Last.physics"}));
}
