// What a blow feels like and the words that start a level: the damage-number pool, the flashes,
// the hit-stop of a kill, the stage card's text and the first map's prompts, step by step.
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/scene/camera.h"
#include "engine/scene/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/enemies/pivot_health.h"
#include "game/ui/damage_numbers.h"
#include "game/ui/feedback_fx.h"
#include "game/ui/stage_card.h"
#include "game/ui/tutorial_prompts.h"
#include "tests/game/ui/hud_scene_test.h"

namespace {

// spawn() returns the index of the slot it used, which lets the test follow the order in which
// slots are filled, taken over and freed.
TEST(DamageNumbers, TakeFreeSlotsThenTheOldestAndFreeThemAfterTheirLifetime) {
    DamageNumberPool pool(3);
    EXPECT_EQ(pool.spawn({}, 1, false), 0u);
    pool.step(0.1f);
    EXPECT_EQ(pool.spawn({}, 2, false), 1u);
    pool.step(0.1f);
    EXPECT_EQ(pool.spawn({}, 3, false), 2u);
    // Full: the oldest (slot 0, 0.2 s old) shows the new number.
    EXPECT_EQ(pool.spawn({1, 2, 3}, 9, true), 0u);
    EXPECT_EQ(pool.liveCount(), 3u);
    EXPECT_FLOAT_EQ(pool.slots()[0].value, 9);
    EXPECT_TRUE(pool.slots()[0].kill);
    EXPECT_FLOAT_EQ(pool.slots()[0].age, 0);
    // Slot 1 is 0.1 s old; it goes first.
    pool.step(DamageNumberPool::kLifetime - 0.05f);
    EXPECT_EQ(pool.liveCount(), 2u);
    EXPECT_FALSE(pool.slots()[1].live);
    EXPECT_EQ(pool.spawn({}, 4, false), 1u);  // the freed slot, not the oldest live one
    // The number just put in slot 1 reaches exactly kLifetime here and is gone, so the limit
    // itself already counts as expired.
    pool.step(DamageNumberPool::kLifetime);
    EXPECT_EQ(pool.liveCount(), 0u);

    DamageNumberPool none(0);
    // An empty pool also answers 0, so the returned index alone does not tell that a number is
    // shown.
    EXPECT_EQ(none.spawn({}, 1, false), 0u);
    EXPECT_EQ(none.liveCount(), 0u);
}

TEST(DamageNumbers, RiseAndFadeOverTheirLifeAndShowTenthsOnlyWhenThereAreAny) {
    const float life = DamageNumberPool::kLifetime;
    EXPECT_FLOAT_EQ(DamageNumberPool::rise(0), 0);
    EXPECT_FLOAT_EQ(DamageNumberPool::rise(life), DamageNumberPool::kRise);
    EXPECT_GT(DamageNumberPool::rise(life / 2), DamageNumberPool::kRise / 2);  // fast at first
    // Full opacity holds for the first part of the life and then falls to nothing: still 1 at 40
    // percent, half at 75 percent, 0 at the end.
    EXPECT_FLOAT_EQ(DamageNumberPool::alpha(life * 0.4f), 1);
    EXPECT_NEAR(DamageNumberPool::alpha(life * 0.75f), 0.5f, 1e-5);
    EXPECT_FLOAT_EQ(DamageNumberPool::alpha(life), 0);
    struct Case {
        float value;
        const char* text;
    } cases[] = {{1, "1"}, {1.2f, "1.2"}, {2.96f, "3"}, {0.04f, "0"}, {-1, "0"}, {12.5f, "12.5"}};
    // The value is rounded to tenths and a zero tenth is dropped: 2.96 becomes 3.0 and reads 3,
    // 0.04 becomes 0. Negative values read 0.
    for (const Case& c : cases) EXPECT_EQ(damageText(c.value), c.text) << c.value;
}

TEST(StageCardText, NamesTheLevelOverAllStagesAndTheSpecialKinds) {
    struct Case {
        GameMode mode;
        int stage, total;
        const char* title;
        const char* subtitle;
    } cases[] = {
        {GameMode::Normal, 1, 2, "LEVEL 2", "STAGE 1"},
        {GameMode::Normal, 3, 12, "LEVEL 12", "STAGE 3"},
        {GameMode::Boss, 2, 10, "BOSS FIGHT", "STAGE 2"},
        {GameMode::Collection, 1, 4, "BONUS LEVEL", "OPEN EVERY SUITCASE"},
        {GameMode::Tutorial, 1, 0, "TUTORIAL", "LEARN THE MOVES"},
    };
    // A normal level takes its title from the running total and its subtitle from the stage, so
    // stage 3 with total 12 gives LEVEL 12 over STAGE 3. In the other modes the total does not
    // appear.
    for (const Case& c : cases) {
        StageCardText t = stageCardText(c.mode, c.stage, c.total);
        EXPECT_EQ(t.title, c.title) << static_cast<int>(c.mode) << " " << c.total;
        EXPECT_EQ(t.subtitle, c.subtitle) << static_cast<int>(c.mode) << " " << c.total;
    }
}

TEST(TutorialSteps, FollowWhatThePlayerHasDoneAndJumpToTheExitOnceTheRoomIsClear) {
    using S = TutorialStep;
    // One step of the tutorial: where it stands, what the player has done, and where it must go.
    // Facts left out of a case keep their default values.
    struct Case {
        S from;
        TutorialFacts facts;
        S to;
    } cases[] = {
        {S::Move, {.moved = 1, .enemiesLeft = 3}, S::Move},
        {S::Move, {.moved = kTutorialMoveDistance, .enemiesLeft = 3}, S::Dash},
        {S::Move, {.moved = 0, .dashed = true, .enemiesLeft = 3}, S::Move},  // one lesson at a time
        {S::Dash, {.moved = 9, .enemiesLeft = 3}, S::Dash},
        {S::Dash, {.moved = 9, .dashed = true, .enemiesLeft = 3}, S::Fight},
        {S::Fight, {.moved = 9, .dashed = true, .enemiesLeft = 1}, S::Fight},
        {S::Fight, {.moved = 9, .dashed = true, .enemiesLeft = 0}, S::Exit},
        {S::Move, {.moved = 0, .enemiesLeft = 0}, S::Exit},  // cleared before the lessons ended
        {S::Exit, {.enemiesLeft = 0}, S::Exit},
        {S::Exit, {.enemiesLeft = 0, .won = true}, S::Done},
        {S::Done, {.moved = 0, .enemiesLeft = 3}, S::Done},
    };
    // An empty room is decisive for the lessons: from Move with nothing done it leads straight to
    // Exit. Otherwise a call goes one lesson further at most, and Done is final even with enemies
    // left.
    for (const Case& c : cases)
        EXPECT_EQ(nextTutorialStep(c.from, c.facts), c.to) << static_cast<int>(c.from) << " moved " << c.facts.moved;
    for (S s : {S::Move, S::Dash, S::Fight, S::Exit}) EXPECT_STRNE(tutorialText(s), "") << static_cast<int>(s);
    EXPECT_STREQ(tutorialText(S::Done), "");
}

// Builds on the HUD scene and adds a figure to hit, since the flash can only be checked on
// renderers whose colours are known.
class FeedbackTest : public HudSceneTest {
protected:
    FeedbackFx* fx() { return world.findFirst<FeedbackFx>(); }
    // A figure of two coloured parts and a health bar under it, on `enemy`.
    void dress(EnemyController& enemy) {
        auto part = [&](const char* name, engine::Transform& parent, engine::Color c) {
            engine::GameObject* o = world.createObject(name);
            o->transform().setParent(&parent, false);
            // material() gives the renderer its own copy, so colouring one part does not change
            // another figure.
            o->addComponent<engine::MeshRenderer>()->material().color = c;
            return o;
        };
        engine::GameObject* body = part("Body", enemy.transform(), {0.2f, 0.4f, 0.9f});
        part("Head", body->transform(), {0.9f, 0.7f, 0.5f});
        engine::GameObject* pivot = world.createObject("HealthPivot");
        pivot->transform().setParent(&enemy.transform(), false);
        // This component marks the branch that belongs to the health bar. The flash must leave the
        // renderers below it alone.
        pivot->addComponent<PivotHealth>();
        part("Bar", pivot->transform(), {0.9f, 0.2f, 0.2f});
    }
    // Colours come in hierarchy order, which for a dressed enemy is body, head, bar. The tests use
    // the indices 0, 1 and 2 in that sense, so the order in dress() matters.
    std::vector<engine::Color> colours(EnemyController& enemy) {
        std::vector<engine::MeshRenderer*> parts;
        enemy.gameObject().getComponentsInChildren(parts);
        std::vector<engine::Color> out;
        for (engine::MeshRenderer* r : parts) out.push_back(r->material().color);
        return out;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(kHudTestFrame);
    }
};

TEST_F(FeedbackTest, AHitFlashesTheFigureWhiteNotItsBarAndRaisesItsDamageOverIt) {
    load(GameMode::Normal, {10, 10});
    EnemyController* enemy = MapController::Instance()->listEnemies[0].get();
    dress(*enemy);
    // Taken before the first blow; the end of the flash is compared with these values.
    const std::vector<engine::Color> before = colours(*enemy);
    ASSERT_EQ(before.size(), 3u);

    enemy->TakeDamage(1.2f);
    std::vector<engine::Color> lit = colours(*enemy);
    // Only channels that began below 1 are checked, since these show the change: the body's blue
    // starts at 0.9, the head's red at 0.9 and its blue at 0.5.
    EXPECT_FLOAT_EQ(lit[0].b, 1);
    EXPECT_FLOAT_EQ(lit[1].r, 1);
    EXPECT_FLOAT_EQ(lit[1].b, 1);
    EXPECT_FLOAT_EQ(lit[2].g, before[2].g);  // the health bar keeps its colour
    EXPECT_TRUE(fx()->flashing(enemy->gameObject()));
    EXPECT_EQ(fx()->numbers().liveCount(), 1u);
    EXPECT_EQ(textOf("Ingame/DamageNumbers/N0/Face"), "1.2");
    frames(1);
    EXPECT_FALSE(shown("Ingame/DamageNumbers/N0"));  // no camera to place it with
    engine::GameObject* eye = world.createObject("Camera");
    eye->addComponent<engine::Camera>();
    eye->transform().setPosition({0, 12, -8});
    eye->transform().lookAt({0, 0, 0});
    // The number was raised before the camera existed. One more frame is enough to place it and
    // show it.
    frames(1);
    EXPECT_TRUE(shown("Ingame/DamageNumbers/N0"));
    // Over the enemy at the world's origin: the middle of the screen's width, in canvas units.
    auto* rect = world.findPath("Hud/Ingame/DamageNumbers/N0")->getComponent<engine::RectTransform>();
    EXPECT_NEAR(rect->anchoredPosition.x, world.findFirst<engine::Canvas>()->referenceResolution.x / 2, 2);  // the first slot stands unshifted
    EXPECT_FALSE(fx()->hitStopping());  // only a kill stops time

    // A second hit while lit keeps the saved colours: the flash ends on the figure's own.
    enemy->TakeDamage(1);
    // The flash time in frames at 60 a second, with two more for rounding and the last update.
    frames(static_cast<int>(FeedbackFx::kFlashSeconds * 60) + 2);
    EXPECT_FALSE(fx()->flashing(enemy->gameObject()));
    std::vector<engine::Color> after = colours(*enemy);
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_FLOAT_EQ(after[i].r, before[i].r) << i;
        EXPECT_FLOAT_EQ(after[i].b, before[i].b) << i;
    }
    frames(static_cast<int>(DamageNumberPool::kLifetime * 60) + 2);
    EXPECT_EQ(fx()->numbers().liveCount(), 0u);
    EXPECT_FALSE(shown("Ingame/DamageNumbers/N0"));
}

TEST_F(FeedbackTest, AKillStopsGameTimeForAMomentAndABurstOfHitsReusesThePooledNumbers) {
    // The first enemy can take many blows of 1 without dying; the second dies from one.
    load(GameMode::Normal, {100, 1});
    auto& enemies = MapController::Instance()->listEnemies;
    EnemyController* tough = enemies[0].get();
    const size_t pool = fx()->damageNumbers.size();
    ASSERT_GE(pool, 4u);
    // Five hits more than there are slots, in the same frame. The live count must stop at the size
    // of the pool.
    for (size_t i = 0; i < pool + 5; ++i) tough->TakeDamage(1);
    EXPECT_EQ(fx()->numbers().liveCount(), pool);

    // The kill pauses game time within the call, before any frame has run.
    enemies[1]->TakeDamage(1);
    EXPECT_TRUE(fx()->hitStopping());
    EXPECT_TRUE(world.time().paused());
    const double gameTime = world.time().time;
    frames(2);
    // Frames go by but game time stands still. The stop must therefore be measured in time that
    // runs on during a pause, or it would never end.
    EXPECT_DOUBLE_EQ(world.time().time, gameTime);
    frames(static_cast<int>(FeedbackFx::kHitStopSeconds * 60) + 1);
    EXPECT_FALSE(fx()->hitStopping());
    EXPECT_FLOAT_EQ(world.time().scale(), 1);
    // One more frame with time released, so that the clock can be seen to move again.
    frames(1);
    EXPECT_GT(world.time().time, gameTime);
    // A blow on the body already down: no second stop, and no new number (one just raised would
    // be 0 s old).
    enemies[1]->TakeDamage(1);
    EXPECT_FALSE(fx()->hitStopping());
    for (const DamageNumber& n : fx()->numbers().slots()) EXPECT_FALSE(n.live && n.age == 0);

    // A scene left during a hit-stop does not leave the next one frozen.
    tough->TakeDamage(100);
    ASSERT_TRUE(fx()->hitStopping());
    // The scene is replaced while the stop still holds the time, so the hold must be given up
    // along with the old scene's objects.
    world.loadScene("Game");
    frames(1);
    EXPECT_FLOAT_EQ(world.time().scale(), 1);

    // Another holder's pause outlasts a stop that ends inside it.
    engine::TimeHold adOnScreen(world.time());
    // The enemy list is fetched again because the earlier reference belongs to the map of the
    // scene that was left.
    MapController::Instance()->listEnemies[0]->TakeDamage(100);
    ASSERT_TRUE(fx()->hitStopping());
    frames(static_cast<int>(FeedbackFx::kHitStopSeconds * 60) + 2);
    EXPECT_FALSE(fx()->hitStopping());
    // The hit-stop lets go of its own hold only. Time stays paused until the other holder
    // releases, and only then is the scale back at 1.
    EXPECT_TRUE(world.time().paused());
    adOnScreen.release();
    EXPECT_FLOAT_EQ(world.time().scale(), 1);
}

TEST_F(FeedbackTest, TheHeroHurtFlashesRedOnlyWhenHeLosesAPoint) {
    load(GameMode::Normal, {10});
    PlayerController* hero = world.findFirst<PlayerController>();
    hero->maxValue = Utils::FullHealth;
    hero->TakeDamage(0.9f);  // counts as 0: a sound, no flash
    EXPECT_FALSE(shown("Ingame/ScreenFlash"));
    hero->TakeDamage(1);
    EXPECT_TRUE(shown("Ingame/ScreenFlash"));
    // The opacity is kept at its first value to show that the flash fades over the next frames
    // instead of staying level until it is switched off.
    const float first = world.findPath("Hud/Ingame/ScreenFlash")->getComponent<engine::Image>()->color.a;
    frames(5);
    EXPECT_LT(world.findPath("Hud/Ingame/ScreenFlash")->getComponent<engine::Image>()->color.a, first);
    frames(static_cast<int>(FeedbackFx::kScreenFlashSeconds * 60) + 1);
    EXPECT_FALSE(shown("Ingame/ScreenFlash"));
}

TEST_F(FeedbackTest, TheStageCardNamesTheLevelWhenPlayStartsAndGoes) {
    load(GameMode::Normal, {10});  // the record is stage 2 level 3: level 8
    EXPECT_TRUE(shown("Ingame/StageCard"));  // play started in load()
    EXPECT_EQ(textOf("Ingame/StageCard/Title"), "LEVEL 8");
    EXPECT_EQ(textOf("Ingame/StageCard/Subtitle"), "STAGE 2");
    // The card's own display time turned into frames, so the test follows the setting in the scene
    // if that changes.
    frames(static_cast<int>(world.findFirst<StageCard>()->seconds * 60) + 2);
    EXPECT_FALSE(shown("Ingame/StageCard"));
}

TEST_F(FeedbackTest, TheFirstMapPromptsEachLessonUntilItIsDoneAndThenTheWayOut) {
    // The record and the stage are set before load(), as the scene reads them while it starts.
    StageController::Write({1, 0});
    Utils::SetStage(0);
    load(GameMode::Tutorial, {3});
    EXPECT_TRUE(shown("Ingame/TutorialPrompt"));
    EXPECT_EQ(textOf("Ingame/TutorialPrompt/Text"), tutorialText(TutorialStep::Move));
    PlayerController* hero = world.findFirst<PlayerController>();
    // Three units in one move are enough for the first lesson; the prompt follows in the next
    // frame.
    hero->transform().setPosition(hero->transform().position() + engine::Vec3{3, 0, 0});
    frames(1);
    EXPECT_EQ(textOf("Ingame/TutorialPrompt/Text"), tutorialText(TutorialStep::Dash));
    // The state is set directly instead of playing a dash: the prompt only has to see it during
    // one frame.
    hero->state = State::Dash;
    frames(1);
    EXPECT_EQ(textOf("Ingame/TutorialPrompt/Text"), tutorialText(TutorialStep::Fight));
    // Emptying the map's list stands for the last enemy falling, which moves the prompt from the
    // fight to the exit.
    MapController::Instance()->listEnemies.clear();
    frames(1);
    EXPECT_EQ(textOf("Ingame/TutorialPrompt/Text"), tutorialText(TutorialStep::Exit));
    hero->state = State::Win;
    frames(1);
    EXPECT_FALSE(shown("Ingame/TutorialPrompt"));
}

TEST_F(FeedbackTest, OtherMapsShowNoTutorialAndACollectionMapCountsNoEnemies) {
    load(GameMode::Collection);
    // The enemy bar is brought to its finished state by hand, so a count or a cleared mark would
    // have its chance to appear on this map without enemies.
    world.findFirst<UIController>()->SetBarFinish();
    frames(1);
    EXPECT_FALSE(shown("Ingame/TutorialPrompt"));
    EXPECT_FALSE(shown("Ingame/EnemyBar/Count"));
    EXPECT_FALSE(shown("Ingame/EnemyBar/Cleared"));
    EXPECT_FALSE(shown("Ingame/LevelClear"));
}

}  // namespace
