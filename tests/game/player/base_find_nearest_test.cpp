/*
 * Checks how a searcher picks the nearest target, turns a head towards it and reports whether it
 * can be seen. A small subclass records the two actions as strings, and the fixture gives it a pet
 * with a head, targets on the enemy layer and blockers on the obstacle layer. A search refreshes
 * the lists of colliders in range and of visible targets, while the nearest object is remembered
 * from one search to the next.
 */
#include "game/player/base_find_nearest.h"

#include <cmath>
#include <vector>

#include "tests/game/player/player_fixture.h"

namespace {

using namespace playertest;

struct Finder : BaseFindNearest {
    std::vector<std::string> calls;
    void CallActionWhenObjectInVisible(Transform& target) override { calls.push_back("in " + target.gameObject().name); }
    void CallActionWhenObjectOutVisible() override { calls.push_back("out"); }
};

class BaseFindNearestTest : public PlayerWorld {
protected:
    Finder* finder = nullptr;
    Transform* head = nullptr;

    BaseFindNearestTest() {
        GameObject* pet = world.createObject("Pet");
        finder = pet->addComponent<Finder>();
        finder->targetMask.bits = mask({"Enemy"});
        finder->blockMask.bits = mask({"Obstacle"});
        head = &world.createObject("Head", &pet->transform())->transform();
    }
    // The step comes first so that objects just made, moved or destroyed count in the search, and
    // the log is cleared so that the result holds this search's actions alone.
    std::vector<std::string> search() {
        step();
        finder->calls.clear();
        finder->FindVisibleTargets(finder->transform(), *head, 10, 1, 0);
        return finder->calls;
    }
    std::vector<std::string> visible() const {
        std::vector<std::string> out;
        for (const auto& t : finder->visibleTargets) out.push_back(t->gameObject().name);
        return out;
    }
};

TEST_F(BaseFindNearestTest, TurnsAtMostOneRadianPerSearchTowardsAVisibleTarget) {
    enemy("Rat", {5, 0, 0});  // a quarter turn to the right of the head's forward
    EXPECT_EQ(search(), std::vector<std::string>{"in Rat"});
    // The quarter turn is about 1.571 radians. The first search covers 1 of them, leaving the
    // forward at (sin 1, cos 1), about (0.841, 0.540); the second covers the remaining 0.571 and
    // stops on the target.
    EXPECT_NEAR(head->forward().x, std::sin(1.f), 1e-3f);
    EXPECT_NEAR(head->forward().z, std::cos(1.f), 1e-3f);
    EXPECT_EQ(search(), std::vector<std::string>{"in Rat"});
    EXPECT_NEAR(head->forward().x, 1, 1e-3f);
}

TEST_F(BaseFindNearestTest, AHiddenTargetIsOutOfSight) {
    enemy("Rat", {5, 0, 0});
    wall("Wall", {2.5f, 0, 0}, {0.5f, 3, 3});
    EXPECT_EQ(search(), std::vector<std::string>{"out"});
    EXPECT_TRUE(finder->visibleTargets.empty());
    EXPECT_EQ(finder->nearestObject->gameObject().name, "Rat");  // still the nearest, only unseen
}

TEST_F(BaseFindNearestTest, TheNearestIsKeptWhenItLeavesAndForgottenWhenItIsGone) {
    BoxCollider* rat = enemy("Rat", {5, 0, 0});
    EXPECT_EQ(search(), std::vector<std::string>{"in Rat"});
    // At 30 units the target is outside the range of 10, so the range list empties while
    // nearestObject still points at it. Code that reads nearestObject can't take it as proof that
    // the target is near or visible.
    rat->transform().setPosition({30, 0, 0});
    EXPECT_EQ(search(), std::vector<std::string>{"out"});
    EXPECT_TRUE(finder->targetsInViewRadius.empty());
    EXPECT_EQ(finder->nearestObject->gameObject().name, "Rat");
    world.destroy(&rat->gameObject());
    EXPECT_EQ(search(), std::vector<std::string>{"out"});
    EXPECT_EQ(finder->nearestObject.get(), nullptr);
}

TEST_F(BaseFindNearestTest, EveryColliderAfterTheNearestListsItAgain) {
    enemy("Near", {3, 0, 0});
    enemy("Far", {0, 0, 5});
    enemy("Farther", {-6, 0, 0});
    EXPECT_EQ(search(), std::vector<std::string>{"in Near"});
    // The nearest is entered once per collider gone through, so the size of visibleTargets isn't a
    // number of distinct targets; the action still runs once.
    EXPECT_EQ(visible(), (std::vector<std::string>{"Near", "Near", "Near"}));
    EXPECT_EQ(finder->targetsInViewRadius.size(), 3u);
}

TEST_F(BaseFindNearestTest, NothingFoundBeforeTheFirstNearestStopsTheSearchSilently) {
    // Measured from an origin far from the pet, the only collider is beyond the range: no
    // nearest yet, so neither action runs.
    enemy("Rat", {5, 0, 0});
    Transform& origin = world.createObject("Far origin")->transform();
    origin.setPosition({-20, 0, 0});
    step();
    // The rat is 5 from the pet but 25 from this origin. It is therefore gathered around the pet,
    // yet fails the range of 10 measured from the origin, which leaves one listed collider and no
    // nearest.
    finder->FindVisibleTargets(origin, *head, 10, 1, 0);
    EXPECT_TRUE(finder->calls.empty());
    EXPECT_EQ(finder->targetsInViewRadius.size(), 1u);
}

}  // namespace
