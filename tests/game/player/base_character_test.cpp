#include "game/character/base_character.h"

#include <vector>

#include "engine/anim/controller.h"
#include "engine/anim/register.h"
#include "engine/core/log.h"
#include "game/flow/audio_manager.h"
#include "game/flow/create_controller.h"
#include "game/flow/flow_types.h"
#include "tests/game/player/player_fixture.h"

namespace {

using namespace playertest;

// A character that searches at a given period from Init and dies as enemies do.
struct Fighter : BaseCharacter {
    using Super = BaseCharacter;
    float period = 0.1f;
    std::vector<std::string>* calls = nullptr;
    int inits = 0;
    void Init() override {
        ++inits;
        startCoroutine(FindTargetsWithDelay(period));
    }
    void CharacterIdle() override {}
    void CharacterMove() override {}
    void CharacterAttack() override {}
    void CharacterDestroy() override {
        if (calls) calls->push_back("destroy");
        Die(Sound::EnemyDeath);
    }
};

std::vector<std::string> names(const std::vector<Ref<Transform>>& list) {
    std::vector<std::string> out;
    for (const auto& t : list) out.push_back(t ? t->gameObject().name : "<gone>");
    return out;
}

class BaseCharacterTest : public PlayerWorld {
protected:
    std::vector<std::string> calls;

    // Inactive until `go`, so fields can be set before the creation step.
    Fighter* fighter(Vec3 at, float period = 0.1f) {
        GameObject* o = world.createObject("Fighter");
        o->setActive(false);
        o->transform().setPosition(at);
        o->setLayer(kPlayer);
        o->addComponent<CapsuleCollider>()->setCenter({0, 1, 0});
        auto* f = o->addComponent<Fighter>();
        f->period = period;
        f->calls = &calls;
        f->fovDistance = 10;
        f->targetMask.bits = mask({"Enemy"});
        f->obstacleMask.bits = mask({"Obstacle"});
        return f;
    }
    void go(Fighter* f) { f->gameObject().setActive(true); }
    // The frames, at a step of 1/64 s, in which a search ran: the list is emptied after each.
    std::vector<int> searchFrames(Fighter* f, int frames) {
        std::vector<int> out;
        for (int i = 1; i <= frames; ++i) {
            step(1, 1.f / 64.f);
            if (!f->visibleTargets.empty()) out.push_back(i);
            f->visibleTargets.clear();
        }
        return out;
    }
};

TEST_F(BaseCharacterTest, SeesOnlyTargetsInRangeWithAClearRaisedLineOfSight) {
    Fighter* f = fighter({0, 0, 0});
    go(f);
    enemy("Behind wall", {0, 0, 6});
    wall("Wall", {0, 0, 3}, {4, 3, 0.5f});
    enemy("In the open", {6, 0, 0});
    enemy("Too far", {-11, 0, 0});
    enemy("Over a low crate", {0, 0, -6});
    wall("Low crate", {0, 0, -3}, {4, 1.2f, 0.5f});  // below the eye height, it hides nothing
    box("Friend", {-3, 0, 0}, {1, 2, 1}, kPlayer);     // not on the target mask
    enemy("Also open", {4, 0, 4});
    step();

    f->FindVisibleTargets();
    // In the order the query found them, not by distance.
    EXPECT_EQ(names(f->visibleTargets), (std::vector<std::string>{"In the open", "Over a low crate", "Also open"}));

    // The wall removed: the one behind it is seen; the list is rebuilt, not appended to.
    world.destroy(world.findObject("Wall"));
    step();
    f->FindVisibleTargets();
    EXPECT_EQ(names(f->visibleTargets),
              (std::vector<std::string>{"Behind wall", "In the open", "Over a low crate", "Also open"}));
}

TEST_F(BaseCharacterTest, TheLineOfSightRunsLevelAtEyeHeight) {
    // One wall halfway to each target, spanning heights [bottom, top]: the line at 1.5 above
    // the feet, level because its direction is taken between the feet, decides.
    struct Case {
        const char* name;
        Vec3 direction;
        float bottom, top;
        bool seen;
    };
    const Case cases[] = {
        {"Behind a crate up to 1.2", {1, 0, 0}, 0, 1.2f, true},
        {"Behind a wall up to 1.6", {-1, 0, 0}, 0, 1.6f, false},
        {"Under a lintel from 1.4", {0, 0, 1}, 1.4f, 4, false},
        {"Under a lintel from 1.6", {0, 0, -1}, 1.6f, 4, true},
    };
    Fighter* f = fighter({0, 0, 0});
    go(f);
    for (const Case& c : cases) {
        enemy(c.name, c.direction * 6);
        box(std::string("Wall before ") + c.name, c.direction * 3 + Vec3{0, c.bottom, 0}, {1, c.top - c.bottom, 1}, kObstacle);
    }
    step();
    f->FindVisibleTargets();
    std::vector<std::string> expected;
    for (const Case& c : cases)
        if (c.seen) expected.push_back(c.name);
    EXPECT_EQ(names(f->visibleTargets), expected);
}

TEST_F(BaseCharacterTest, SearchesRepeatAtTheirPeriodUntilTheObjectIsSwitchedOff) {
    // 0.1 s is 6.4 steps of 1/64 s, so each wait ends on the 7th; 0.02 s (1.28 steps) on the 2nd.
    struct Case {
        float period;
        int frameGap;
    };
    for (Case c : {Case{0.1f, 7}, Case{0.02f, 2}}) {
        SCOPED_TRACE(c.period);
        Fighter* f = fighter({0, 0, 0}, c.period);
        go(f);
        enemy("Target", {3, 0, 0});
        std::vector<int> frames = searchFrames(f, 40);
        ASSERT_GE(frames.size(), 3u);
        for (size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i] - frames[i - 1], c.frameGap);
        EXPECT_LE(frames[0], c.frameGap + 1);  // the first search comes one period after the start

        f->gameObject().setActive(false);
        f->gameObject().setActive(true);  // the routine ended with the object; nothing restarts it
        EXPECT_EQ(searchFrames(f, 20), std::vector<int>{});
        world.destroy(&f->gameObject());
        world.destroy(world.findObject("Target"));
        step();
    }
}

TEST_F(BaseCharacterTest, TheCreationStepReplacesEarlierDeathListenersWithItsOwnDestroy) {
    Fighter* f = fighter({0, 0, 0});
    f->deadEvent.addListener([&] { calls.push_back("added before creation"); });
    go(f);
    f->deadEvent.addListener([&] { calls.push_back("spawner"); });
    f->deadEvent.addListener([&] { calls.push_back("enemy"); });
    f->currentsValue = 1;
    f->TakeDamage(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"destroy", "spawner", "enemy"}));
    EXPECT_EQ(f->state, State::Die);
}

TEST_F(BaseCharacterTest, DyingStopsTheColliderPlaysTheDeathAndLeavesBlood) {
    game::registerFlowTypes();
    log::Capture capture;
    // The scene's sound player and effect factory, with a blood stain template.
    world.createObject("Audio")->addComponent<AudioManager>();
    auto decal = Template::compile({{"name", "Decal"}, {"active", false}, {"components", {{{"type", "Explosion"}}}}}, "test",
                                   world.resources(), world.layers());
    world.resources().put<Template>("Fx/Decal", decal);
    auto* factory = world.createObject("Factory")->addComponent<CreateController>();
    factory->decalBlood = ResourceRef<Template>("Fx/Decal", decal);

    Fighter* f = fighter({2, 0, 5});
    auto* animator = world.createObject("Body", &f->transform())->addComponent<Animator>();
    animator->setController(AnimatorController::parse(
        {{"states", {{{"name", "Idle"}, {"length", 1}, {"loop", true}}, {{"name", "Die"}, {"length", 1}}}}}, "test"));
    go(f);
    EXPECT_EQ(f->animator.get(), animator);
    step();
    f->Die(Sound::EnemyDeath);
    EXPECT_EQ(f->state, State::Die);
    EXPECT_FALSE(f->colliderObj->enabled());
    EXPECT_EQ(animator->currentState(), "Die");
    EXPECT_TRUE(animator->inTransition());
    GameObject* stain = world.findObject("Decal");
    ASSERT_NE(stain, nullptr);
    EXPECT_TRUE(stain->activeInHierarchy());
    EXPECT_FLOAT_EQ(stain->transform().position().x, 2);
    EXPECT_FLOAT_EQ(stain->transform().position().z, 5);
    EXPECT_EQ(capture.lines().size(), 0u);
}

TEST_F(BaseCharacterTest, TheAttackPauseEndsAfterItsDelay) {
    Fighter* f = fighter({0, 0, 0});
    f->timeDelayAttack = 0.25f;
    go(f);
    step();
    f->canAttack = false;
    f->startCoroutine(f->DelayTimeAttack());
    step(15, 1.f / 64.f);  // 0.234 s
    EXPECT_FALSE(f->canAttack);
    step(2, 1.f / 64.f);
    EXPECT_TRUE(f->canAttack);
}

TEST_F(BaseCharacterTest, ATemplateSetsTheFieldsAndTheCreationStepFindsItsParts) {
    engine::ClassRegistry::add<Fighter>("TestFighter");
    engine::registerPhysicsTypes();
    engine::registerAnimTypes();
    Json node = {{"name", "Enemy"},
                 {"layer", "Player"},
                 {"components",
                  {{{"type", "CapsuleCollider"}},
                   {{"type", "TestFighter"},
                    {"maxValue", 40},
                    {"currentsValue", 40},
                    {"fovDistance", 7.5},
                    {"timeDelayAttack", 0.8},
                    {"nameCheckBullet", "Player"},
                    {"positionAttack", {"Body/Muzzle"}},
                    {"targetMask", {"Enemy"}},
                    {"obstacleMask", {"Obstacle"}}}}},
                 {"children", {{{"name", "Body"}, {"components", {{{"type", "Animator"}}}}, {"children", {{{"name", "Muzzle"}}}}}}}};
    auto t = Template::compile(node, "test", world.resources(), world.layers());
    auto* f = world.instantiate(*t)->getComponent<Fighter>();
    ASSERT_NE(f, nullptr);
    EXPECT_FLOAT_EQ(f->maxValue, 40);
    EXPECT_FLOAT_EQ(f->fovDistance, 7.5f);
    EXPECT_FLOAT_EQ(f->timeDelayAttack, 0.8f);
    EXPECT_EQ(f->nameCheckBullet, "Player");
    ASSERT_EQ(f->positionAttack.size(), 1u);
    EXPECT_EQ(f->positionAttack[0]->gameObject().name, "Muzzle");
    EXPECT_EQ(f->targetMask.bits, mask({"Enemy"}));
    EXPECT_EQ(f->obstacleMask.bits, mask({"Obstacle"}));
    // Found at creation: the animator on a child, the own collider; no agent on this one.
    ASSERT_NE(f->animator.get(), nullptr);
    EXPECT_EQ(f->animator->gameObject().name, "Body");
    EXPECT_EQ(f->colliderObj.get(), f->getComponent<Collider>());
    EXPECT_EQ(f->pathfinder.get(), nullptr);
    EXPECT_EQ(f->state, State::Idle);
    EXPECT_TRUE(f->canAttack);
}

}  // namespace
