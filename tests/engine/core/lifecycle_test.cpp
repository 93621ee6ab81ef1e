/*
 * Drives a World one fixed step at a time and checks which callbacks reach its components, in what
 * order and in which frame. Recorder components append to a Journal, and take() empties it between
 * steps, so each comparison covers the calls since the previous take(). Other tests check that
 * destroys wait for the end of a frame and turn Ref handles null, and that transforms keep
 * positions, sibling order and paths consistent as parents change. The Journal is declared ahead
 * of the World because locals are destroyed in reverse order.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "tests/engine/core/recorder.h"
#include "tests/support/frame_step.h"

using namespace engine;
using enginetest::Journal;
using enginetest::Recorder;

namespace {
// The clear() matters because a moved-from vector is only promised to be valid, not empty; a
// leftover entry would show up in the next comparison.
std::vector<std::string> take(Journal& j) {
    auto out = std::move(j.calls);
    j.calls.clear();
    return out;
}
}  // namespace

TEST(Lifecycle, ParentAndChildFollowTheFrameOrder) {
    Journal j;  // outlives the world, which reports destroys as it goes
    World w;
    GameObject* parent = w.createObject("parent");
    GameObject* child = w.createObject("child", &parent->transform());
    // Both objects are active, so addComponent itself runs awake and enable, before any frame has
    // passed.
    parent->addComponent<Recorder>(j, "P");
    child->addComponent<Recorder>(j, "C");
    EXPECT_EQ(take(j), (std::vector<std::string>{"P.awake", "P.enable", "C.awake", "C.enable"}));

    w.frame(kStep);
    // Each phase runs through all the components before the next phase begins, so both starts come
    // ahead of the first update.
    EXPECT_EQ(take(j), (std::vector<std::string>{"P.start", "C.start", "P.update", "C.update", "P.late", "C.late"}));

    parent->setActive(false);
    EXPECT_EQ(take(j), (std::vector<std::string>{"P.disable", "C.disable"}));
    // The child's own flag is untouched; it is off only through its parent, which is why switching
    // the parent on brings it back.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    w.frame(kStep);
    EXPECT_TRUE(take(j).empty());

    parent->setActive(true);
    EXPECT_EQ(take(j), (std::vector<std::string>{"P.enable", "C.enable"}));  // awake and start happen once
    // destroy() only schedules: the frame still gives both objects an update and a late update,
    // then disables both before either one hears destroy.
    w.destroy(parent);
    w.frame(kStep);
    EXPECT_EQ(take(j), (std::vector<std::string>{"P.update", "C.update", "P.late", "C.late", "P.disable",
                                                 "C.disable", "P.destroy", "C.destroy"}));
}

TEST(Lifecycle, ObjectsMadeDuringUpdateWakeAtOnceAndStartNextFrame) {
    Journal j;  // outlives the world, which reports destroys as it goes
    World w;
    // The done flag limits it to one spawn, so the second frame logs nothing but the calls of the
    // new object.
    struct Spawner : Component {
        Journal* j;
        bool done = false;
        void update() override {
            if (done) return;
            done = true;
            gameObject().world().createObject("late")->addComponent<Recorder>(*j, "L");
            j->add("S", "spawned");
        }
    };
    // The pointer is set after addComponent returns, which is early enough because update first
    // runs inside frame().
    w.createObject("spawner")->addComponent<Spawner>()->j = &j;
    w.frame(kStep);
    // Made during update: awake and enable at once, no late update before its start.
    EXPECT_EQ(take(j), (std::vector<std::string>{"L.awake", "L.enable", "S.spawned"}));
    w.frame(kStep);
    EXPECT_EQ(take(j), (std::vector<std::string>{"L.start", "L.update", "L.late"}));
}

TEST(Lifecycle, InactiveObjectsDoNotWakeUntilActivated) {
    Journal j;  // outlives the world, which reports destroys as it goes
    World w;
    GameObject* o = w.createObject("o");
    // Switched off before the Recorder is added, so addComponent has no active object to wake it
    // on.
    o->setActive(false);
    Recorder* r = o->addComponent<Recorder>(j, "R");
    w.frame(kStep);
    EXPECT_TRUE(take(j).empty());
    o->setActive(true);
    w.frame(kStep);
    EXPECT_EQ(take(j), (std::vector<std::string>{"R.awake", "R.enable", "R.start", "R.update", "R.late"}));
    r->setEnabled(false);
    w.frame(kStep);
    // With the component disabled the frame adds no update or late update, although the object
    // itself is still active.
    EXPECT_EQ(take(j), (std::vector<std::string>{"R.disable"}));
}

TEST(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrameAndHandlesReadNull) {
    Journal j;  // outlives the world, which reports destroys as it goes
    World w;
    GameObject* o = w.createObject("o");
    Recorder* r = o->addComponent<Recorder>(j, "R");
    // Handles to the object, an added component and the built-in transform must all go null when
    // the one object is destroyed.
    Ref<GameObject> objectRef = o;
    Ref<Recorder> componentRef = r;
    Ref<Transform> transformRef = &o->transform();
    w.destroy(o);
    EXPECT_TRUE(objectRef);  // still there for the rest of the frame
    w.frame(kStep);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(transformRef);
    EXPECT_EQ(componentRef.get(), nullptr);
    // The freed slot is taken again, and the old handle still reads null.
    GameObject* again = w.createObject("again");
    EXPECT_FALSE(objectRef);
    // A handle made from the new object reads as valid, so the null above belongs to the old
    // handle and not to the slot.
    EXPECT_TRUE(Ref<GameObject>(again));
}

TEST(Lifecycle, DelayedDestroyWaitsGameTime) {
    World w;
    Ref<GameObject> o = w.createObject("o");
    w.destroy(o.get(), 0.5f);
    // 29 frames fall short of the 0.5 delay and the 30th reaches it, which fits a step of about
    // 1/60 second: 29/60 is 0.483, 30/60 is 0.5.
    for (int i = 0; i < 29; ++i) w.frame(kStep);
    EXPECT_TRUE(o);
    w.frame(kStep);
    EXPECT_FALSE(o);
}

TEST(Lifecycle, DestroyingAComponentLeavesItsObject) {
    Journal j;  // outlives the world, which reports destroys as it goes
    World w;
    GameObject* o = w.createObject("o");
    Ref<Recorder> r = o->addComponent<Recorder>(j, "R");
    w.frame(kStep);
    take(j);
    // A single component is deferred like a whole object: one more update and late update, then
    // disable and destroy.
    w.destroy(r.get());
    w.frame(kStep);
    EXPECT_EQ(take(j), (std::vector<std::string>{"R.update", "R.late", "R.disable", "R.destroy"}));
    EXPECT_FALSE(r);
    EXPECT_EQ(o->getComponent<Recorder>(), nullptr);
    EXPECT_EQ(o->components().size(), 1u);  // the transform
}

TEST(Transform, WorldAndLocalValuesFollowTheParent) {
    World w;
    GameObject* parent = w.createObject("parent");
    GameObject* child = w.createObject("child", &parent->transform());
    parent->transform().setPosition({10, 0, 0});
    parent->transform().setEulerAngles({0, 90, 0});
    parent->transform().setLocalScale({2, 2, 2});
    child->transform().setLocalPosition({0, 0, 1});
    // The local (0, 0, 1) is scaled by 2 to (0, 0, 2), turned by the 90 degree yaw to (2, 0, 0)
    // and moved by 10, which gives x = 12 and z = 0.
    Vec3 p = child->transform().position();
    EXPECT_NEAR(p.x, 12, 1e-4);
    EXPECT_NEAR(p.z, 0, 1e-4);
    Vec3 f = child->transform().forward();
    EXPECT_NEAR(f.x, 1, 1e-4);

    child->transform().setParent(nullptr);  // keeps its place in the world
    EXPECT_NEAR(child->transform().position().x, 12, 1e-4);
    // The parent's scale of 2 has to move into the child's own values when it is detached, or the
    // child would shrink.
    EXPECT_NEAR(child->transform().lossyScale().x, 2, 1e-4);
    EXPECT_EQ(w.roots().size(), 2u);

    // From (12, 0, 0) the target lies straight along negative z, a half turn from the default
    // forward.
    child->transform().lookAt({12, 0, -5});
    EXPECT_NEAR(child->transform().eulerAngles().y, 180, 1e-3);
}

TEST(Transform, SiblingOrderAndPaths) {
    World w;
    GameObject* root = w.createObject("HUD");
    GameObject* a = w.createObject("A", &root->transform());
    GameObject* b = w.createObject("B", &root->transform());
    w.createObject("Play", &b->transform());
    EXPECT_EQ(b->transform().siblingIndex(), 1);
    b->transform().setAsFirstSibling();
    EXPECT_EQ(root->transform().child(0), &b->transform());
    // Moving B to the front pushes A from index 0 to 1.
    EXPECT_EQ(a->transform().siblingIndex(), 1);
    ASSERT_NE(w.findPath("HUD/B/Play"), nullptr);
    EXPECT_EQ(w.findPath("HUD/B/Play")->name, "Play");
    EXPECT_EQ(w.findPath("HUD/C"), nullptr);
    // A parent cannot become its own descendant's child.
    root->transform().setParent(&b->transform());
    // The refused call leaves the root as it was, with no parent.
    EXPECT_EQ(root->transform().parent(), nullptr);
}

namespace {
// Looks for a Recorder below it when it is created, as characters find their animator.
struct FindsChildAtAwake : Component {
    bool found = false;
    void awake() override { found = getComponentInChildren<Recorder>() != nullptr; }
};
}  // namespace

// The branch is put together while the parent is off, so nothing wakes until setActive(true). The
// search made in awake must then already count the child as active.
TEST(Lifecycle, AwakeSeesTheChildrenThatActivateWithIt) {
    Journal j;
    World w;
    GameObject* parent = w.createObject("parent");
    parent->setActive(false);
    GameObject* child = w.createObject("child", &parent->transform());
    child->addComponent<Recorder>(j, "C");
    GameObject* hidden = w.createObject("hidden", &parent->transform());
    hidden->setActive(false);
    hidden->addComponent<Recorder>(j, "H");
    auto* finder = parent->addComponent<FindsChildAtAwake>();
    parent->setActive(true);
    EXPECT_TRUE(finder->found);
    EXPECT_EQ(take(j), (std::vector<std::string>{"C.awake", "C.enable"}));  // the switched-off child waits
    EXPECT_FALSE(hidden->activeInHierarchy());
}
