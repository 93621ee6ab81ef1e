// The autoplayer on small fixture maps, in a headless world driven frame by frame: it moves the
// player only through the joystick's pointer events.
#include "game/bot/auto_player.h"

#include <gtest/gtest.h>

#include "apps/common/register_types.h"
#include "engine/core/world.h"
#include "engine/storage/store.h"
#include "game/enemies/enemy_controller.h"
#include "game/flow/game_manager.h"
#include "game/player/joystick.h"
#include "game/player/player_controller.h"
#include "game/save/utils.h"
#include "tests/support/frame_step.h"

namespace {

using namespace engine;

class AutoPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Store::instance().openInMemory();
        apps::registerAllTypes();
        // An enemy that stands still: the base class, under a name of the fixture's own.
        engine::ClassRegistry::add<EnemyController>("StandingEnemy");
    }
    void TearDown() override { world.destroyAll(); }

    void play(int map, uint64_t seed = 1) {
        Utils::SetStage(map);
        bot = AutoPlayer::Install(world, seed);
        world.loadScene("Game");
        world.frame(kStep);
    }
    PlayerController* player() { return world.findFirst<PlayerController>(); }
    GameStage stage() {
        GameManager* gm = world.findFirst<GameManager>();
        return gm ? gm->gameStage : GameStage::Ready;
    }
    // Runs up to `seconds`, recording the player's track, until `done` holds.
    template <class Done>
    bool runUntil(float seconds, Done&& done) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            world.frame(kStep);
            if (PlayerController* p = player()) track.push_back(p->transform().position());
            if (done()) return true;
        }
        return false;
    }

    World world{LIFTSHOT_BOT_CONTENT};
    AutoPlayer* bot = nullptr;
    std::vector<Vec3> track;
};

// Map 1: an open floor, a trap across the straight line from the player to the elevator.
TEST_F(AutoPlayerTest, WalksRoundATrapInTheStraightLineAndWinsTheCollectionMap) {
    play(1);
    ASSERT_TRUE(runUntil(20, [&] { return stage() == GameStage::GameCompleted; })) << "the elevator was not reached";
    EXPECT_EQ(Utils::GetCurrentValueHealth(), 5);  // never touched the trap
    runUntil(2, [] { return false; });             // the ride into the elevator
    EXPECT_EQ(Utils::GetStage(), 2);               // which stored the next map
    // The trap spans x -2..2, z -0.75..0.75; the body (radius 0.5) kept out of it.
    bool wentRound = false;
    for (const Vec3& p : track) {
        if (std::fabs(p.z) < 0.75f + 0.5f) {
            EXPECT_GT(std::fabs(p.x), 2.f + 0.5f) << "at z " << p.z;
            wentRound = true;
        }
    }
    EXPECT_TRUE(wentRound);
}

// Map 2: a wall from x -8 to 3 between the player (0, -6) and an enemy at (-4, 4). It is a
// collection map, whose player never walks out by itself.
TEST_F(AutoPlayerTest, WalksToAnEnemyBehindACornerAlongThePath) {
    play(2);
    const Vec3 enemy{-4, 0, 4};
    ASSERT_TRUE(runUntil(20, [&] {
        PlayerController* p = player();
        return p && Vec3::distance(p->transform().position(), enemy) < AutoPlayer::kSpacing.standOff + 1;
    })) << "the enemy was not reached";
    EXPECT_EQ(stage(), GameStage::Start);  // the bot's first press started play
    float eastmost = -100;
    for (const Vec3& p : track) {
        eastmost = std::max(eastmost, p.x);
        // Never through the wall: crossing z = 0 happens past its end.
        if (std::fabs(p.z) < 0.5f) {
            EXPECT_GT(p.x, 3.f) << "at z " << p.z;
        }
    }
    EXPECT_GT(eastmost, 3.f);
    // In sight within the gun's reach it stands off: a second later it is still there, not on top.
    runUntil(1, [] { return false; });
    const float distance = Vec3::distance(player()->transform().position(), enemy);
    EXPECT_GT(distance, AutoPlayer::kSpacing.keepAway);
    EXPECT_LT(distance, AutoPlayer::kSpacing.standOff + 1);
}

// Each run in a world of its own, from a fresh store, as two runs of the program would be.
TEST_F(AutoPlayerTest, ASeedReplaysTheSameRunFrameByFrame) {
    const auto run = [](uint64_t seed) {
        Store::instance().openInMemory();
        Utils::SetStage(1);
        World w(LIFTSHOT_BOT_CONTENT);
        w.random().seed(seed);
        AutoPlayer::Install(w, seed);
        w.loadScene("Game");
        std::vector<Vec3> path;
        for (int i = 0; i < 240; ++i) {
            w.frame(kStep);
            if (auto* p = w.findFirst<PlayerController>()) path.push_back(p->transform().position());
        }
        w.destroyAll();
        return path;
    };
    const std::vector<Vec3> first = run(9), second = run(9);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(Vec3::distance(first[i], second[i]), 0.f) << "frame " << i;
    EXPECT_GT(Vec3::distance(first.front(), first.back()), 3.f);  // it did walk
}

}  // namespace
