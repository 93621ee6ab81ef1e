#include "game/player/player_controller.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/anim/controller.h"
#include "engine/anim/register.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/register.h"
#include "engine/core/template.h"
#include "engine/physics/physics.h"
#include "engine/scene/camera.h"
#include "engine/storage/store.h"
#include "game/flow/audio_manager.h"
#include "game/flow/flow_types.h"
#include "game/flow/game_manager.h"
#include "game/flow/stage_controller.h"
#include "game/level/object_enable_collider.h"
#include "game/player/map_controller.h"
#include "game/player/player_types.h"
#include "game/save/data_config_firebase.h"
#include "game/save/data_upgrade_item_menu.h"
#include "game/save/utils.h"
#include "tests/engine/audio/test_clips.h"
#include "tests/engine/core/content_fixture.h"
#include "tests/game/player/joystick_fixture.h"
#include "tests/support/frame_step.h"

namespace {

using namespace engine;

// The scene of one level: a manager whose map 0 is `mode` (no enemies placed), the sounds 3
// (pick-up), 9 (hit) and 0 (death), an on-screen stick and the player on open ground.
class PlayerControllerTest : public enginetest::ContentFixture {
protected:
    static void SetUpTestSuite() { audio::useSilentDevice(); }
    void SetUp() override {
        ContentFixture::SetUp();
        for (const char* s : {"death", "pickup", "hit"}) write(std::string("Sounds/") + s + ".wav", audiotest::toneWav(0.1f));
        world = std::make_unique<World>(dir.string());
        Store::instance().openInMemory();
        registerAudioTypes();
        game::registerFlowTypes();
        game::registerPlayerTypes();
    }
    void TearDown() override {
        world.reset();
        ContentFixture::TearDown();
    }
    std::shared_ptr<Template> compile(const Json& j) { return Template::compile(j, "test", world->resources(), world->layers()); }

    // Builds the scene; the player starts on the first frame.
    void build(GameMode mode) {
        Json map = {{"name", "Map"}, {"components", {{{"type", "MapController"}, {"gameMode", enumName(mode)}}}}};
        world->resources().put<Template>("Level/Stage 0", compile(map));
        Json sounds = Json::array();
        for (int i = 0; i < 10; ++i) sounds.push_back(nullptr);
        sounds[0] = {{"sound", "Sounds/death"}};
        sounds[3] = {{"sound", "Sounds/pickup"}};
        sounds[9] = {{"sound", "Sounds/hit"}};
        world->instantiate(*compile({{"name", "Audio"},
                                     {"components", {{{"type", "AudioManager"}, {"audio", sounds}, {"sfxSource", "Sfx"}}}},
                                     {"children", {{{"name", "Sfx"}, {"components", {{{"type", "AudioSource"}}}}}}}}));
        world->createObject("GameManager")->addComponent<GameManager>();
        stick = std::make_unique<playertest::StickOnScreen>(*world);

        GameObject* ground = world->createObject("Ground");
        ground->tag = "Ground";
        auto* floor = ground->addComponent<BoxCollider>();
        floor->setSize({100, 1, 100});
        floor->setCenter({0, -0.5f, 0});

        GameObject* p = world->createObject("Player");
        p->setActive(false);
        p->tag = "Player";
        p->addComponent<CharacterController>();
        p->addComponent<NavMeshAgent>()->setEnabled(false);  // the automatic walk's, off until then
        auto* body = world->createObject("Body", &p->transform())->addComponent<Animator>();
        body->setController(AnimatorController::parse(
            {{"parameters",
              {{{"name", "Speed"}, {"type", "float"}}, {{"name", "isLockOn"}, {"type", "bool"}},
               {{"name", "Horizontal"}, {"type", "float"}}, {{"name", "Vertical"}, {"type", "float"}}}},
             {"states", {{{"name", "Idle"}, {"length", 1}, {"loop", true}}, {{"name", "Dash"}, {"length", 1}, {"loop", true}},
                         {{"name", "Die"}, {"length", 1}}}}},
            "test"));
        player = p->addComponent<PlayerController>();
        player->joystick = stick->joystick;
        player->speedMovement = 4;
        player->maxValue = 5;
        p->setActive(true);
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world->frame(kStep);
    }
    GameStage stage() { return GameManager::Instance()->gameStage; }
    int played(const char* clip) { return world->system<AudioSystem>().playCount(clip); }
    // A trigger tagged `tag` dropped over the player: it enters at the next physics step.
    GameObject* trigger(const std::string& tag) {
        GameObject* o = world->createObject(tag);
        o->tag = tag;
        auto* c = o->addComponent<BoxCollider>();
        c->setSize({1, 2, 1});
        c->setTrigger(true);
        o->transform().setPosition(player->transform().position());
        return o;
    }

    void checkClearedMap(GameMode mode, bool cleared, bool walks);

    std::unique_ptr<World> world;
    std::unique_ptr<playertest::StickOnScreen> stick;
    PlayerController* player = nullptr;
};

// A map with no enemies counts as cleared at once, except a collection map: the tests that need
// play to go on use one.
TEST_F(PlayerControllerTest, TheFirstPressStartsPlayAndAHeldStickMovesTwicePerFrame) {
    build(GameMode::Collection);
    DataUpgradeItemMenu::SetValueUpgradeSpeed(1);
    EXPECT_EQ(stage(), GameStage::Ready);
    // Both joystick handlers are registered twice by the doubled Init.
    EXPECT_EQ(stick->joystick->OnValueChanged.listenerCount(), 2u);
    stick->press({500, 500});
    stick->move({700, 500});
    frames(1);
    EXPECT_EQ(stage(), GameStage::Start);
    const Vec3 from = player->transform().position();
    frames(60);
    const Vec3 moved = player->transform().position() - from;
    // 2 x 0.85 x (speed 4 + upgrade 1) units a second.
    EXPECT_NEAR(moved.x, 2 * 0.85f * 5, 0.05);
    EXPECT_NEAR(moved.z, 0, 1e-3);
    EXPECT_GT(player->transform().forward().x, 0.99f);  // turned to run along +x
    EXPECT_EQ(player->direction, (Vec3{0.85f, 0, 0}));

    // A second press changes nothing about the stage.
    stick->release({700, 500});
    stick->press({500, 500});
    frames(1);
    EXPECT_EQ(stage(), GameStage::Start);
}

TEST_F(PlayerControllerTest, AStartWhileDeadRestartsTheStageAtFullHealth) {
    // The application was left while dead, at stage 2 level 3.
    StageController::Write({2, 3});
    Utils::SetValueHealth(0);
    world->registerScene("Game", [](World& w) { w.createObject("Reloaded"); });
    build(GameMode::Collection);
    EXPECT_EQ(Utils::GetCurrentValueHealth(), 5);
    EXPECT_EQ(StageController::GetCurrentLevel(), 1);
    EXPECT_EQ(Utils::GetStage(), 6);
    EXPECT_NE(world->findObject("Reloaded"), nullptr);
    EXPECT_EQ(world->findObject("Player"), nullptr);
}

TEST_F(PlayerControllerTest, ADashCannotStartAgainUntilItsPauseHasRunEvenWhenTheDashLastsLonger) {
    build(GameMode::Collection);
    player->dashTime = 2;
    player->dashSpeed = 6;
    auto swipe = [&] {
        stick->press({500, 500});
        stick->move({500, 600});  // up the screen: along +z
        frames(1);
        stick->release({500, 600});
        frames(1);
    };
    swipe();
    frames(1);
    EXPECT_EQ(player->state, State::Dash);
    EXPECT_FALSE(player->isDash);
    const float z0 = player->transform().position().z;
    frames(30);  // 0.5 s after the start, a second swipe is spent on the running dash
    EXPECT_NEAR(player->transform().position().z - z0, 6 * 0.5f, 0.15);
    swipe();
    EXPECT_FALSE(player->isDash);
    frames(14);  // the pause ends 0.75 s after the first dash started
    EXPECT_TRUE(player->isDash);
    EXPECT_EQ(player->state, State::Dash);  // the first dash still runs
    swipe();
    EXPECT_FALSE(player->isDash);  // a new dash began
}

TEST_F(PlayerControllerTest, DamageCountsInWholePointsOfTheStoredHealth) {
    build(GameMode::Collection);
    struct Case {
        float health, damage, after;
    };
    for (Case c : {Case{5, 0.9f, 5}, Case{5, 1.5f, 4}, Case{2, 2, 0}}) {
        SCOPED_TRACE(c.damage);
        Utils::SetValueHealth(c.health);
        const int hits = played("Sounds/hit");
        player->TakeDamage(c.damage);
        EXPECT_EQ(Utils::GetCurrentValueHealth(), c.after);
        EXPECT_EQ(played("Sounds/hit"), hits + 1);
    }
    // The last case killed the player: its own end ran and the continue offer was asked for.
    EXPECT_EQ(player->state, State::Die);
    EXPECT_FALSE(player->enabled());
    EXPECT_FALSE(player->capsuleCol->enabled());
    EXPECT_EQ(stage(), GameStage::WaitContinue);
    EXPECT_EQ(DataConfigFirebase::GetCountDiePlayerFirebase(), 1);
    EXPECT_EQ(played("Sounds/death"), 1);
    // A later direct hit on the dead player does nothing: no second death, no second offer.
    const int hits = played("Sounds/hit");
    player->TakeDamage(3);
    EXPECT_EQ(Utils::GetCurrentValueHealth(), 0);
    EXPECT_EQ(played("Sounds/hit"), hits);
    EXPECT_EQ(DataConfigFirebase::GetCountDiePlayerFirebase(), 1) << "the death was counted twice";
    EXPECT_EQ(played("Sounds/death"), 1);
}

TEST_F(PlayerControllerTest, AHealthPickUpAtFullHealthRestoresNothingButIsStillTaken) {
    build(GameMode::Collection);
    for (float health : {5.f, 3.f}) {
        SCOPED_TRACE(health);
        Utils::SetValueHealth(health);
        const int pickups = played("Sounds/pickup");
        Ref<GameObject> item = trigger("ItemHealth");
        frames(2);
        EXPECT_EQ(Utils::GetCurrentValueHealth(), std::min(health + 1, 5.f));
        EXPECT_EQ(played("Sounds/pickup"), pickups + 1);
        EXPECT_FALSE(item);
    }
}

TEST_F(PlayerControllerTest, ObstaclesAndEnemyBodiesEachHurtAtMostOnceInHalfASecond) {
    build(GameMode::Collection);
    auto reenter = [&](GameObject* o) {
        auto* c = o->getComponent<BoxCollider>();
        c->setEnabled(false);
        c->setEnabled(true);
        frames(2);
    };
    GameObject* spikes = trigger("Obstacle");
    frames(2);
    EXPECT_EQ(Utils::GetCurrentValueHealth(), 4);
    reenter(spikes);  // at once again: nothing until the pause ends
    EXPECT_EQ(Utils::GetCurrentValueHealth(), 4);
    trigger("Enemy");  // the other kind of contact has its own pause
    frames(2);
    EXPECT_EQ(Utils::GetCurrentValueHealth(), 3);
    frames(30);
    reenter(spikes);
    EXPECT_EQ(Utils::GetCurrentValueHealth(), 2);
}

TEST_F(PlayerControllerTest, TheElevatorWinsTheLevelAfterTheRideIn) {
    build(GameMode::Collection);
    stick->press({500, 500});
    frames(1);
    StageController::Write({1, 3});
    Utils::SetStage(3);
    GameObject* elevator = trigger("Elevator");
    elevator->transform().setPosition(player->transform().position() + Vec3{0, 0, 0.5f});
    frames(2);
    EXPECT_EQ(player->state, State::Win);
    EXPECT_EQ(stage(), GameStage::GameCompleted);
    EXPECT_EQ(Utils::GetStage(), 3);  // map and record move on together, when the ride ends
    EXPECT_FALSE(elevator->getComponent<BoxCollider>()->enabled());
    // Enemies left on a collection map cannot kill the player during the ride: the stored map
    // and the level record stay together.
    player->TakeDamage(5);
    EXPECT_EQ(Utils::GetCurrentValueHealth(), 5);
    frames(110);  // 1.6 s into the elevator, then the turn and the climb
    const Vec3 at = player->transform().position();
    EXPECT_NEAR(at.z, elevator->transform().position().z + PlayerController::kDoorDepth, 0.05);
    EXPECT_GT(at.y, 0);
    EXPECT_NEAR(player->transform().eulerAngles().y, 180, 0.5);
    EXPECT_EQ(Utils::GetStage(), 4);
    EXPECT_EQ(StageController::GetTotalLevelPass(), 4);
}

// The level's end writes the next map, the level record and the level counter of the difficulty.
// A child process plays the ride into the elevator on a store file and is killed at its n-th
// write to the file, for every n until a child gets through; each time, the next start finds the
// map number and the level record in agreement, and the money untouched.
TEST_F(PlayerControllerTest, AKillAtAnyStoreWriteOfTheLevelEndKeepsMapAndRecordTogether) {
    const std::string data = (dir / "kill-data").string();
    int kills = 0;
    for (int n = 1;; ++n) {
        ASSERT_LT(n, 50) << "the level end never ended";
        std::filesystem::remove_all(data);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Store& store = Store::instance();
            if (!store.open(data)) _exit(3);
            StageController::Write({1, 3});
            Utils::SetStage(3);
            Utils::SetMoney(1000);
            build(GameMode::Collection);
            stick->press({500, 500});
            frames(1);
            int writes = 0;
            store.setWriteHook([&](std::string_view) {
                if (++writes == n) raise(SIGKILL);
            });
            GameObject* elevator = trigger("Elevator");
            elevator->transform().setPosition(player->transform().position() + Vec3{0, 0, 0.5f});
            frames(120);
            _exit(Utils::GetStage() == 4 ? 0 : 4);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        ASSERT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << "child status " << status;
        Store& store = Store::instance();
        ASSERT_TRUE(store.open(data));
        const int map = Utils::GetStage();
        const int total = StageController::GetTotalLevelPass();
        const int money = Utils::GetTotalMoney();
        store.openInMemory();
        EXPECT_EQ(map, total) << "write " << n;
        EXPECT_TRUE(map == 3 || map == 4) << "write " << n << ": map " << map;  // all of the level end, or none
        EXPECT_EQ(money, 1000) << "write " << n;
        if (!killed) {
            EXPECT_EQ(map, 4);
            break;
        }
        ++kills;
    }
    EXPECT_GE(kills, 2);  // the set of the map, the level record and the commit at least
}

TEST_F(PlayerControllerTest, ZoomTriggersSetTheFieldOfViewOnceAndSwitchOff) {
    GameObject* cam = world->createObject("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->addComponent<Camera>();
    camera->fieldOfView = 60;
    build(GameMode::Collection);
    ASSERT_EQ(player->m_MainCamera.get(), camera);
    GameObject* zoomIn = trigger("ZoomInCamera");
    frames(70);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 90);
    EXPECT_FALSE(zoomIn->getComponent<BoxCollider>()->enabled());
    trigger("ZoomOutCamera");
    frames(70);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 75);
}

// With no enemy left the map counts as cleared, except on collection maps; the player walks
// to the door only on normal and tutorial maps (a boss map is won through its reward screen).
void PlayerControllerTest::checkClearedMap(GameMode mode, bool cleared, bool walks) {
    build(mode);
    NavMeshAgent* agent = player->pathfinder.get();
    ASSERT_NE(agent, nullptr);
    player->endGameSpeed = 1.5f;
    player->animator->setFloat("Speed", 0.7f);
    frames(2);
    EXPECT_EQ(player->isCompleteLevel, cleared);
    EXPECT_EQ(agent->enabled(), walks);
    EXPECT_EQ(stick->joystick->gameObject().activeSelf(), !walks);
    if (walks) {
        EXPECT_FLOAT_EQ(agent->speed(), 1.5f * 4);
        EXPECT_EQ(player->animator->getFloat("Speed"), 1);
        EXPECT_TRUE(player->animator->getBool("isLockOn"));
    } else if (cleared) {
        EXPECT_EQ(player->animator->getFloat("Speed"), 0);  // idles
    }
    // Damage after clearing is ignored, so the walk out is safe.
    Utils::SetValueHealth(5);
    player->TakeDamage(3);
    EXPECT_EQ(Utils::GetCurrentValueHealth(), cleared ? 5 : 2);
}

// A trap that re-arms its collider and the player's half-second pause between obstacle hurts.
// With a half-second period the trap's re-entry comes one physics step before the pause ends, so
// a player standing inside is hurt every second period; a slightly longer period hurts each time.
TEST_F(PlayerControllerTest, APlayerStandingInARearmingTrapIsHurtAsOftenAsThePauseAllows) {
    struct Case {
        float period;
        std::vector<int> healthEachHalfSecond;
    };
    for (const Case& c : {Case{0.5f, {4, 4, 3, 3}}, Case{0.6f, {4, 3, 2, 1}}}) {
        build(GameMode::Collection);
        GameObject* trap = world->createObject("Spikes");
        trap->setActive(false);
        trap->tag = "Obstacle";
        trap->transform().setPosition(player->transform().position());
        auto* harm = trap->addComponent<BoxCollider>();
        harm->setSize({2, 2, 2});
        harm->setTrigger(true);
        auto* rearm = trap->addComponent<ObjectEnableCollider>();
        rearm->colliderObject = {harm};
        rearm->timeReserEnableCollider = c.period;
        trap->setActive(true);

        std::vector<int> health;
        for (int i = 0; i < 4; ++i) {
            frames(30);
            health.push_back(Utils::GetCurrentValueHealth());
        }
        EXPECT_EQ(health, c.healthEachHalfSecond) << "period " << c.period;
        TearDown();  // a fresh scene for the next case
        SetUp();
    }
}

TEST_F(PlayerControllerTest, AClearedNormalMapWalksToTheDoor) { checkClearedMap(GameMode::Normal, true, true); }
TEST_F(PlayerControllerTest, ABossMapWithNoEnemiesLeftIdles) { checkClearedMap(GameMode::Boss, true, false); }
TEST_F(PlayerControllerTest, ACollectionMapNeverWalksByItself) { checkClearedMap(GameMode::Collection, false, false); }

}  // namespace
