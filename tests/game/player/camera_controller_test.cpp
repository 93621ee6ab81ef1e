#include "game/player/camera_controller.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/storage/store.h"
#include "game/flow/game_manager.h"
#include "tests/support/frame_step.h"

namespace {

// A camera 10 up and 5 behind a player, with the game manager of the scene.
class CameraControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Store::instance().openInMemory();
        gm = world.createObject("GameManager")->addComponent<GameManager>();
        player = &world.createObject("Player")->transform();
        engine::GameObject* cam = world.createObject("Camera");
        cam->transform().setPosition({0, 10, -5});
        camera = cam->addComponent<CameraController>();
        camera->Target = player;
        camera->SmoothFollow = 0.2f;
        world.frame(kStep);  // start
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(kStep);
    }
    engine::Vec3 at() const { return camera->transform().position(); }
    engine::World world;
    GameManager* gm = nullptr;
    engine::Transform* player = nullptr;
    CameraController* camera = nullptr;
};

TEST_F(CameraControllerTest, FollowsWithItsStartingOffsetSmoothlyAndWithoutOvershoot) {
    EXPECT_EQ(camera->m_Offset, (engine::Vec3{0, 10, -5}));
    player->setPosition({4, 0, 2});
    frames(1);
    EXPECT_GT(at().x, 0.f);
    EXPECT_LT(at().x, 1.f);  // a step towards, not a jump
    float farthest = 0;
    for (int i = 0; i < 180; ++i) {
        frames(1);
        farthest = std::max(farthest, at().x);
    }
    EXPECT_LE(farthest, 4.f);
    EXPECT_NEAR(at().x, 4, 1e-3);
    EXPECT_NEAR(at().y, 10, 1e-3);
    EXPECT_NEAR(at().z, -3, 1e-3);
}

TEST_F(CameraControllerTest, StandsStillWhenGameTimeIsFrozen) {
    player->setPosition({4, 0, 2});
    world.time().timeScale = 0;
    frames(30);
    EXPECT_EQ(at(), (engine::Vec3{0, 10, -5}));
}

TEST_F(CameraControllerTest, AfterTheWinOnlyTheSidewaysSlideRemains) {
    gm->gameStage = GameStage::GameCompleted;
    player->setPosition({8, 3, 6});  // rising in the elevator
    frames(1);
    EXPECT_FLOAT_EQ(at().x, 4);
    frames(1);
    EXPECT_FLOAT_EQ(at().x, 6);
    frames(60);
    EXPECT_NEAR(at().x, 8, 1e-4);
    EXPECT_FLOAT_EQ(at().y, 10);
    EXPECT_FLOAT_EQ(at().z, -5);
}

// A wall between the player and the camera fades while it hides him, with a material of its own,
// and is solid again once he walks out from behind it; the lead keeps the player lower on the
// screen from the first frame.
TEST(CameraControllerView, TheWallThatHidesThePlayerFadesWhileItDoesAndTheFramingLeadsHim) {
    engine::Store::instance().openInMemory();
    engine::World world;
    world.createObject("GameManager")->addComponent<GameManager>();
    engine::Transform* player = &world.createObject("Player")->transform();
    engine::GameObject* wall = world.createObject("Wall");
    wall->transform().setPosition({0, 3, -1});
    wall->addComponent<engine::BoxCollider>()->setSize({6, 6, 1});
    auto* look = wall->addComponent<engine::MeshRenderer>();
    const auto brick = std::make_shared<engine::Material>();
    look->sharedMaterial = brick;  // shared with the other walls
    engine::GameObject* cam = world.createObject("Camera");
    cam->transform().setPosition({0, 10, -5});
    auto* camera = cam->addComponent<CameraController>();
    camera->Target = player;
    camera->lookAhead = 2;
    camera->occluderMask.bits = 1;  // "Default"
    world.frame(kStep);
    EXPECT_FLOAT_EQ(camera->transform().position().z, -3);
    EXPECT_EQ(camera->cutAway(), look);
    EXPECT_TRUE(look->isActiveAndEnabled());
    ASSERT_NE(look->sharedMaterial, brick);
    const float first = look->sharedMaterial->color.a;
    EXPECT_LT(first, 1);
    EXPECT_GT(first, camera->seeThroughAlpha);  // on its way, not there at once
    for (int i = 0; i < 30; ++i) world.frame(kStep);
    EXPECT_FLOAT_EQ(look->sharedMaterial->color.a, camera->seeThroughAlpha);
    EXPECT_FLOAT_EQ(brick->color.a, 1);  // the other walls stay solid
    player->setPosition({0, 0, 6});  // out in the open: the line to the camera passes over the wall
    camera->SmoothFollow = 0.01f;
    for (int i = 0; i < 30; ++i) world.frame(kStep);
    EXPECT_EQ(camera->cutAway(), nullptr);
    EXPECT_EQ(look->sharedMaterial, brick);
}

TEST_F(CameraControllerTest, WithoutATargetItStaysPut) {
    world.destroy(&player->gameObject());
    frames(10);
    EXPECT_EQ(at(), (engine::Vec3{0, 10, -5}));
}

}  // namespace
