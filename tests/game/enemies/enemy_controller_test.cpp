/*
 * Exercises the behaviour enemies share through EnemyController: damage and the health bar, death
 * and its notification, the reaction to the player's death, difficulty scaling, ranged attack
 * pacing and the level health pivot. A small subclass counts the death hooks and otherwise uses
 * the common death. Tests create the enemy inactive, set its fields, activate it with go and then
 * step frames, because scaling and start-up read those fields at creation and at the first frame.
 * Hits and kills act at once, while bar meshes, triggers and delayed destruction need further
 * frames.
 */
#include "game/enemies/enemy_controller.h"

#include <vector>

#include "engine/scene/mesh_renderer.h"
#include "engine/ui/image.h"
#include "game/enemies/health_bar_mesh.h"
#include "game/enemies/pivot_health.h"
#include "game/save/data_config_firebase.h"
#include "game/save/upgrade_info_enemy_when_reset_level.h"
#include "tests/game/enemies/enemy_fixture.h"

namespace {

using namespace enemytest;

// A common enemy with the shared death sequence; it counts what ran.
struct CountingEnemy : EnemyController {
    using Super = EnemyController;
    // Counted so that a repeated kill or a doubled listener shows as a wrong number, which the
    // isDead flag alone could not reveal.
    int destroys = 0, targetDeaths = 0;
    void CharacterDestroy() override {
        ++destroys;
        // The 1.5 is the delay in seconds before the object is removed; the camera and icon test
        // below times its checks around it.
        CommonDeath(1.5f);
    }
    void OnTargetDeath() override {
        ++targetDeaths;
        // The base handler still has to run, since it is what makes the enemy idle and clears its
        // target.
        EnemyController::OnTargetDeath();
    }
};

class EnemyControllerTest : public EnemyWorld {
protected:
    // A bar holder under the enemy with the fill image the enemy updates.
    Image* barOf(EnemyController* e) {
        GameObject* holder = world.createObject("Bar", &e->transform());
        Image* fill = world.createObject("Fill", &holder->transform())->addComponent<Image>();
        // Set while the enemy is still inactive, so the image is in place before start-up.
        e->healthImg = fill;
        return fill;
    }
};

TEST_F(EnemyControllerTest, HitsLowerTheBarAndTheHitThatReachesZeroKillsOnce) {
    struct Case {
        std::vector<float> hits;
        float fill;  // after the last hit
        bool dead;
    };
    // Each enemy has 10 hit points and the fill is what remains divided by 10: two hits of 4 leave
    // 2, hence 0.2, and a third gives -2, hence -0.2.
    const Case cases[] = {
        {{4}, 0.6f, false},
        {{4, 4}, 0.2f, false},
        {{4, 4, 4}, -0.2f, true},  // below 0 shows an empty bar
        {{10}, 0, true},           // exactly 0 kills
        {{9.5f}, 0.05f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hits.size());
        auto* e = enemy<CountingEnemy>({0, 0, 0});
        e->maxValue = 10;
        Image* fill = barOf(e);
        go(e);
        step();
        // No frame passes between the hits or before the checks, so fill, death and the disabled
        // collider must all follow directly from TakeDamage.
        for (float h : c.hits) e->TakeDamage(h);
        EXPECT_NEAR(fill->fillAmount, c.fill, 1e-5f);
        EXPECT_EQ(e->destroys, c.dead ? 1 : 0);
        EXPECT_EQ(e->isDead, c.dead);
        // The product works because hits within one case are equal. A kill leaves exactly 0 here
        // even when the fill went below zero.
        EXPECT_FLOAT_EQ(e->currentsValue, c.dead ? 0 : 10 - c.hits[0] * c.hits.size());
        // The image's parent is the holder, so death has to hide the whole bar and not just its
        // fill.
        EXPECT_EQ(fill->transform().parent()->gameObject().activeSelf(), !c.dead);
        EXPECT_EQ(e->colliderObj->enabled(), !c.dead);
        // Removed, with a frame for the removal to take effect, so that the next case starts
        // without this enemy.
        world.destroy(&e->gameObject());
        step();
    }
}

TEST_F(EnemyControllerTest, TheBarsMeshShrinksWithTheFillTowardsItsOrigin) {
    struct Case {
        std::vector<float> hits;
        int fillOrigin;
        float width, centreX;  // of the bar, 0.9 wide at x 0.1 when full
    };
    // Full width 0.9 centred at 0.1 spans -0.35 to 0.55. At fill 0.6 the width is 0.54: origin 0
    // puts the centre at -0.35 + 0.27 = -0.08, origin 1 at 0.55 - 0.27 = 0.28.
    const Case cases[] = {
        {{}, 0, 0.9f, 0.1f},
        {{4}, 0, 0.54f, -0.08f},  // the left edge stays at -0.35
        {{4, 4}, 0, 0.18f, -0.26f},
        {{4}, 1, 0.54f, 0.28f},  // the right edge stays at 0.55
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hits.size());
        auto* e = enemy<CountingEnemy>({0, 0, 0});
        e->maxValue = 10;
        Image* fill = barOf(e);
        fill->fillOrigin = c.fillOrigin;
        // Size and position are set before go, because the mesh bar takes its full extent from
        // them and later widths are fractions of it.
        fill->transform().setLocalScale({0.9f, 0.08f, 0.08f});
        fill->transform().setLocalPosition({0.1f, 0, 0});
        auto* mesh = fill->gameObject().addComponent<MeshRenderer>();
        fill->gameObject().addComponent<HealthBarMesh>();
        go(e);
        step();
        for (float h : c.hits) e->TakeDamage(h);
        // TakeDamage changes the image's fill; the mesh picks up the new value during a frame.
        step();
        EXPECT_NEAR(fill->transform().localScale().x, c.width, 1e-5f);
        EXPECT_NEAR(fill->transform().localPosition().x, c.centreX, 1e-5f);
        EXPECT_FLOAT_EQ(fill->transform().localScale().y, 0.08f);
        EXPECT_TRUE(mesh->enabled());

        // A fill below 0 (set by hand; a hit that far kills and hides the bar) draws nothing.
        fill->fillAmount = -0.2f;
        step();
        EXPECT_FLOAT_EQ(fill->transform().localScale().x, 0);
        EXPECT_FALSE(mesh->enabled());
        world.destroy(&e->gameObject());
        step();
    }
}

TEST_F(EnemyControllerTest, ADeadEnemyHidesItsIconShakesTheCameraAndGoesAfterItsDelay) {
    GameObject* cam = world.createObject("Camera");
    // The shake looks for the camera through this tag.
    cam->tag = "MainCamera";
    cam->transform().setPosition({0, 10, -5});
    cam->addComponent<Camera>();
    auto* e = enemy<CountingEnemy>({0, 0, 0});
    Animator* body = animatorUnder(e, {"Idle", "Die"});
    GameObject* icon = world.createObject("Icon", &e->transform());
    e->targetIcon = &icon->transform();
    go(e);
    step();
    e->TakeDamage(e->maxValue);
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_EQ(e->state, State::Die);
    EXPECT_EQ(body->currentState(), "Die");
    // One frame is enough for the shake to have moved the camera; 12 frames later it must be back
    // exactly at its start.
    step();
    EXPECT_NE(cam->transform().position(), (Vec3{0, 10, -5}));  // shaking
    seconds(0.2f);
    EXPECT_EQ(cam->transform().position(), (Vec3{0, 10, -5}));  // back where it was
    // Brings the time since the kill to about 1.42 s, still short of the 1.5 s delay; the next 0.2
    // s passes it.
    seconds(1.2f);
    EXPECT_NE(world.findObject("Enemy"), nullptr);
    seconds(0.2f);
    EXPECT_EQ(world.findObject("Enemy"), nullptr);
}

TEST_F(EnemyControllerTest, AHazardKillsAtFullHealthAndTheDeathIsNotified) {
    BoxCollider* hazard = world.createObject("Saw")->addComponent<BoxCollider>();
    hazard->gameObject().tag = "Obstacle";
    hazard->gameObject().setLayer(kObstacle);
    hazard->transform().setPosition({6, 0, 0});
    hazard->setSize({1, 2, 1});
    hazard->setCenter({0, 1, 0});
    hazard->setTrigger(true);
    BoxCollider* other = world.createObject("Pickup")->addComponent<BoxCollider>();
    other->gameObject().tag = "ItemHealth";
    // Placed at 3, halfway to the hazard at 6, so the enemy touches one trigger at a time and each
    // reaction can be told apart.
    other->transform().setPosition({3, 0, 0});
    other->setTrigger(true);

    auto* e = enemy<CountingEnemy>({0, 0, 0});
    go(e);
    // Counts the event separately from the destroy hook: a hazard must set off both, once each,
    // without any damage being dealt.
    int notified = 0;  // as the wave spawner listens
    e->deadEvent.addListener([&] { ++notified; });
    step();

    e->transform().setPosition({3, 0, 0});  // another trigger: nothing happens
    step();
    EXPECT_FALSE(e->isDead);
    EXPECT_EQ(notified, 0);

    e->transform().setPosition({6, 0, 0});
    step();
    EXPECT_TRUE(e->isDead);
    EXPECT_EQ(e->destroys, 1);
    EXPECT_EQ(notified, 1);
    EXPECT_FALSE(e->colliderObj->enabled());

    // Called by hand because the enemy's collider is disabled by now, so physics would not report
    // another contact. The handler itself must ignore a dead enemy.
    e->onTriggerEnter(*hazard);  // a second contact
    EXPECT_EQ(e->destroys, 1);
    EXPECT_EQ(notified, 1);
}

TEST_F(EnemyControllerTest, ThePlayersDeathLeavesEveryEnemyIdleAndTheGameOver) {
    gm->gameStage = GameStage::Start;
    std::vector<CountingEnemy*> enemies;
    for (float x : {3.f, -4.f}) {
        auto* e = enemy<CountingEnemy>({x, 0, 0});
        go(e);
        enemies.push_back(e);
    }
    // Start-up finds the player: the target and its radius, 0.4 from the fixture's capsule, are
    // available after this frame.
    step();
    for (CountingEnemy* e : enemies) {
        EXPECT_EQ(e->playerTarget.get(), &player->transform());
        EXPECT_FLOAT_EQ(e->targetColRadius, 0.4f);
        // Put into Run by hand, so that the Idle seen after the player's death is a real change.
        e->state = State::Run;
    }
    player->TakeDamage(player->currentsValue);
    EXPECT_EQ(calls, std::vector<std::string>{"player"});  // the player's own handler came first
    for (CountingEnemy* e : enemies) {
        EXPECT_FALSE(e->hasTarget);
        EXPECT_EQ(e->state, State::Idle);
        EXPECT_EQ(e->targetDeaths, 2);  // listening once for each start-up Init
    }
    EXPECT_EQ(player->state, State::Die);
    EXPECT_EQ(gm->gameStage, GameStage::GameOver);
}

// Two separate increases multiply: 10 percent at creation gives 10 * 1.1 = 11, then 20 percent at
// the first frame gives 11 * 1.2 = 13.2. Current health must be filled after both, or it would lag
// behind the maximum.
TEST_F(EnemyControllerTest, DifficultyScalesAtCreationAndRestartGrowthWhenFirstEnabled) {
    DataConfigFirebase::SetValueDamageEnemyConfigFirebase(10);
    DataConfigFirebase::SetValueHealthEnemyConfigFirebase(10);
    UpgradeInfoEnemyWhenResetLevel::UpgradeDamage += 20;
    UpgradeInfoEnemyWhenResetLevel::ValueHealthEnemy += 20;
    auto* e = enemy<CountingEnemy>({0, 0, 0});
    e->damage = 10;
    e->maxValue = 10;
    // Activation runs the creation step at once, which is why the stored percentages and the base
    // values have to be set above it.
    go(e);
    EXPECT_NEAR(e->damage, 11, 1e-4f);  // created, not started yet
    step();
    EXPECT_NEAR(e->damage, 13.2f, 1e-4f);
    EXPECT_NEAR(e->maxValue, 13.2f, 1e-4f);
    EXPECT_FLOAT_EQ(e->currentsValue, e->maxValue);
}

TEST_F(EnemyControllerTest, ARangedAttackNeedsTheAttackStateAndPermissionAndPacesFromTheCall) {
    auto* e = enemy<CountingEnemy>({0, 0, 0});
    Animator* body = animatorUnder(e, {"Idle", "Shot"});
    e->timeDelayAttack = 0.5f;
    go(e);
    step();
    e->Attack(e->positionAttack, nullptr);  // Idle: nothing
    EXPECT_TRUE(e->canAttack);
    EXPECT_EQ(body->currentState(), "Idle");
    e->state = State::Attack;
    e->canAttack = false;
    e->Attack(e->positionAttack, nullptr);  // not allowed: nothing
    // 40 frames are about 0.67 s, longer than the 0.5 s delay: a refused call must not start the
    // timer that would allow attacking again.
    step(40);
    EXPECT_FALSE(e->canAttack);
    EXPECT_EQ(body->currentState(), "Idle");

    e->canAttack = true;
    e->Attack(e->positionAttack, nullptr);
    EXPECT_FALSE(e->canAttack);
    EXPECT_EQ(body->currentState(), "Shot");
    e->Attack(e->positionAttack, nullptr);  // a second call at once is refused
    // 27 frames, still inside the 0.5 s pause; the 6 that follow bring it to 0.55 s and the
    // permission returns.
    seconds(0.45f);
    EXPECT_FALSE(e->canAttack);
    seconds(0.1f);
    EXPECT_TRUE(e->canAttack);
}

TEST_F(EnemyControllerTest, TheHealthPivotStaysLevelWhateverTheEnemysTurn) {
    auto* e = enemy<CountingEnemy>({0, 0, 0});
    GameObject* pivot = world.createObject("Pivot", &e->transform());
    pivot->addComponent<PivotHealth>();
    go(e);
    e->transform().setRotation(Quat::euler(10, 135, 0));
    step();
    Quat q = pivot->transform().rotation();
    // A quaternion and its negation are the same rotation, so the absolute value of w is compared;
    // 1 means no rotation in world space.
    EXPECT_NEAR(std::abs(q.w), 1, 1e-5f);
}

}  // namespace
