/*
 * Drives the spawner frame by frame and checks its waves through the log lines, its counters and
 * the knife soldiers found in the world. Each batch puts one enemy on every spawn point, and a
 * wave keeps sending batches while its count is above zero. Deaths lower a separate count of
 * living enemies, and when that reaches zero the next wave begins. The GameManager has to exist
 * before the spawner's first frame, because its stage decides whether batches come.
 */
#include "game/enemies/spawner.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/store.h"
#include "game/enemies/enemy_knife_controller.h"
#include "game/enemies/enemy_types.h"
#include "game/flow/flow_types.h"
#include "game/flow/game_manager.h"

namespace {

// Ten frames make one second, which is how the frame counts below relate to the pauses between
// batches.
constexpr float dt = 0.1f;

// A spawner of bare knife soldiers (no player, no navigation mesh) over spawn points made here.
class SpawnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store is shared by the whole process, so each test opens its own in memory and
        // closes it in TearDown, leaving nothing for the next.
        engine::Store::instance().openInMemory();
        game::registerEnemyTypes();
        game::registerFlowTypes();
        gm = world.createObject("GameManager")->addComponent<GameManager>();
        knifeTemplate = compile(R"({"name":"Knife","components":[{"type":"EnemyKnifeController"}]})");
    }
    void TearDown() override { engine::Store::instance().close(); }

    std::shared_ptr<engine::Template> compile(const char* json) {
        return engine::Template::compile(engine::Json::parse(json), "test", world.resources(), world.layers());
    }
    // A spawner over `points`, started by one frame (which also runs its first update).
    Spawner* spawner(std::vector<Wave> waves, std::vector<engine::Vec3> points) {
        engine::GameObject* o = world.createObject("Spawner");
        // Held inactive until the template, points and waves are all set, so the spawner does not
        // start on an empty list.
        o->setActive(false);
        auto* s = o->addComponent<Spawner>();
        s->enemyKife = engine::ResourceRef<engine::Template>("Enemies/Knife", knifeTemplate);
        for (engine::Vec3 at : points) {
            engine::GameObject* p = world.createObject("Point", &o->transform());
            p->transform().setPosition(at);
            s->listPosSpawnEnemy.emplace_back(&p->transform());
        }
        s->waves = std::move(waves);
        o->setActive(true);
        return s;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(dt);
    }
    std::vector<EnemyKnifeController*> knives() const { return world.findAll<EnemyKnifeController>(); }
    std::vector<std::string> waveLines() const {
        std::vector<std::string> out;
        for (const std::string& l : capture.lines())
            if (l.starts_with("Wave: ")) out.push_back(l);
        return out;
    }

    // Declared before the world, so it is already listening when the world is built and is
    // destroyed after it.
    engine::log::Capture capture;
    engine::World world;
    GameManager* gm = nullptr;
    std::shared_ptr<engine::Template> knifeTemplate;
};

// A batch is never cut to fit: with two points, a wave of 5 counts down 5, 3, 1, -1 and makes six
// soldiers, while enemiesRemainingAlive still starts at 5.
TEST_F(SpawnerTest, AWaveOfFiveOverTwoPointsOvershootsAndTheNextWaveStartsAfterFiveDeaths) {
    Spawner* s = spawner({{5, 1.f}, {1, 1.f}}, {{1, 0, 2}, {-3, 0, 4}});
    frames(1);
    EXPECT_EQ(waveLines(), (std::vector<std::string>{"Wave: 1"}));
    ASSERT_EQ(knives().size(), 2u);
    EXPECT_EQ(knives()[0]->transform().position(), (engine::Vec3{1, 0, 2}));
    EXPECT_EQ(knives()[1]->transform().position(), (engine::Vec3{-3, 0, 4}));
    EXPECT_EQ(knives()[1]->transform().rotation(), engine::Quat::identity());
    frames(5);  // less than the pause between batches
    EXPECT_EQ(knives().size(), 2u);
    // With 26 frames gone, 2.6 s have passed, enough for batches about one second apart to come
    // three times.
    frames(20);
    EXPECT_EQ(knives().size(), 6u);  // 2, 2 and 2
    EXPECT_EQ(s->enemiesRemainingToSpawn, -1);
    EXPECT_EQ(s->enemiesRemainingAlive, 5);

    std::vector<EnemyKnifeController*> made = knives();
    for (int i = 0; i < 4; ++i) made[static_cast<size_t>(i)]->TakeDamage(1000);
    EXPECT_EQ(s->currentWaveNumber, 1);
    // The fifth death brings the living count to 0 and starts wave 2, although the sixth soldier
    // is still alive.
    made[4]->TakeDamage(1000);
    EXPECT_EQ(s->currentWaveNumber, 2);
    EXPECT_EQ(waveLines(), (std::vector<std::string>{"Wave: 1", "Wave: 2"}));
    EXPECT_EQ(s->currentWave.enemyCount, 1);
    EXPECT_EQ(s->enemiesRemainingAlive, 1);

    // The last enemy of the old wave counts for the new one and ends it before its batch came.
    made[5]->TakeDamage(1000);
    EXPECT_EQ(s->currentWaveNumber, 3);
    EXPECT_EQ(waveLines().back(), "Wave: 3");
    // Wave 3 has no entry in the list, so it is logged but leaves the second wave's remaining
    // count in place, and that batch still arrives.
    frames(30);
    EXPECT_EQ(knives().size(), 2u);  // the second wave's batch still comes; the dead are gone
}

// The wave number goes up and is logged before the list is consulted, so even an empty list
// reports its first wave.
TEST_F(SpawnerTest, AnEmptyWaveListLogsTheFirstWaveAndSpawnsNothing) {
    Spawner* s = spawner({}, {{0, 0, 0}});
    frames(30);
    EXPECT_EQ(waveLines(), (std::vector<std::string>{"Wave: 1"}));
    EXPECT_EQ(s->currentWaveNumber, 1);
    EXPECT_TRUE(knives().empty());
}

TEST_F(SpawnerTest, PastTheLastWaveNothingMoreSpawns) {
    Spawner* s = spawner({{2, 0.5f}}, {{0, 0, 0}, {2, 0, 0}});
    frames(1);
    // Two points cover the wave of 2 in a single batch, so these deaths finish it and move the
    // number past the end of the list.
    for (EnemyKnifeController* k : knives()) k->TakeDamage(1000);
    frames(60);
    EXPECT_EQ(waveLines(), (std::vector<std::string>{"Wave: 1", "Wave: 2"}));
    EXPECT_EQ(s->currentWaveNumber, 2);
    EXPECT_TRUE(knives().empty());
}

TEST_F(SpawnerTest, AnEnemyHitAgainWhileDeadIsOneDeath) {
    Spawner* s = spawner({{2, 10.f}}, {{0, 0, 0}, {2, 0, 0}});
    frames(1);
    EnemyKnifeController* k = knives()[0];
    k->TakeDamage(1000);
    // If the second hit counted, the living count would fall from 2 to 0 and wave 2 would begin.
    k->TakeDamage(1000);
    EXPECT_EQ(s->enemiesRemainingAlive, 1);
    EXPECT_EQ(s->currentWaveNumber, 1);
}

TEST_F(SpawnerTest, AnEndedLevelHoldsBackTheBatchesAndOtherStagesDoNot) {
    struct Case {
        GameStage stage;
        size_t spawned;
    };
    for (Case c : {Case{GameStage::GameCompleted, 0}, Case{GameStage::GameOver, 0}, Case{GameStage::Ready, 3},
                   Case{GameStage::Start, 3}, Case{GameStage::WaitContinue, 3}}) {
        SCOPED_TRACE(engine::enumName(c.stage));
        // Set before the spawner exists, because its first frame would already send the batch.
        gm->gameStage = c.stage;
        Spawner* s = spawner({{3, 1.f}}, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
        frames(2);
        EXPECT_EQ(knives().size(), c.spawned);
        world.destroy(&s->gameObject());
        // The soldiers outlive their spawner, so they are removed as well, and the frame after
        // lets the next case count from zero.
        for (EnemyKnifeController* k : knives()) world.destroy(&k->gameObject());
        frames(1);
    }
}

// Checks the same fields when they come from content: the template is found by its path, and the
// points by the names of the spawner's children.
TEST_F(SpawnerTest, ContentSetsTheTemplatePointsAndWaves) {
    engine::World& w = world;
    w.resources().put("Enemies/Knife", knifeTemplate);
    auto scene = compile(R"({"name":"Spawner","components":[{"type":"Spawner",
        "enemyKife":"Enemies/Knife","listPosSpawnEnemy":["A","B"],
        "waves":[{"enemyCount":3,"timeBetweenSpawns":1.5},{"enemyCount":1,"timeBetweenSpawns":0}]}],
        "children":[{"name":"A","position":[5,0,0]},{"name":"B","position":[0,0,5]}]})");
    auto* s = w.instantiate(*scene)->getComponent<Spawner>();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->waves.size(), 2u);
    EXPECT_EQ(s->waves[0].enemyCount, 3);
    EXPECT_FLOAT_EQ(s->waves[0].timeBetweenSpawns, 1.5f);
    frames(1);
    ASSERT_EQ(knives().size(), 2u);
    EXPECT_EQ(knives()[0]->transform().position(), (engine::Vec3{5, 0, 0}));
    // The next batch is due one pause after the frame that spawned this one, using the first
    // wave's 1.5 s.
    EXPECT_FLOAT_EQ(s->nextSpawnTime, static_cast<float>(world.time().time) + 1.5f);

    // Bad wave data stops the compile: here a count written as a string, and below a key that a
    // wave does not have.
    EXPECT_THROW(compile(R"({"components":[{"type":"Spawner","waves":[{"enemyCount":"3"}]}]})"), engine::ContentError);
    EXPECT_THROW(compile(R"({"components":[{"type":"Spawner","waves":[{"count":3}]}]})"), engine::ContentError);
}

}  // namespace
