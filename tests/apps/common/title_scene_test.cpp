// The shipped title screen: its play button goes through the loader to the scene "Game", its
// exit button asks the program to end.
#include <gtest/gtest.h>

#include "apps/common/register_types.h"
#include "engine/core/world.h"
#include "engine/storage/store.h"
#include "engine/ui/button.h"
#include "game/flow/game_manager.h"
#include "game/level/map_import.h"
#include "tests/support/shipped_content.h"

namespace {

using namespace engine;

// Runs the shipped title screen in a real world without a window. Tests click buttons by path and
// step frames themselves, so they can look at each stage of a scene change.
class TitleScene : public ::testing::Test {
protected:
    void SetUp() override {
        Store::instance().openInMemory();
        apps::registerAllTypes();
        registerMapImporter(world.resources());
        world.loadScene("Title");
        frames(2);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(1.f / 60);
    }
    Button& button(const char* path) {
        GameObject* o = world.findPath(path);
        // Throws because a reference cannot stand for a missing button; the test then fails with
        // the path in its message.
        if (!o || !o->getComponent<Button>()) throw std::runtime_error(std::string("no button ") + path);
        return *o->getComponent<Button>();
    }
    World world{testsupport::shippedContentDir()};
};

TEST_F(TitleScene, PlayLoadsTheGameThroughTheLoader) {
    button("Title/Play").click();
    // The frame counts are part of the check: one frame to reach the loader, two more to reach the
    // game.
    frames(1);
    EXPECT_EQ(world.sceneName(), "Loading");
    frames(2);
    EXPECT_EQ(world.sceneName(), "Game");
    ASSERT_NE(world.findFirst<GameManager>(), nullptr);
    EXPECT_EQ(world.findFirst<GameManager>()->gameStage, GameStage::Ready);
    EXPECT_FALSE(world.quitRequested());
}

TEST_F(TitleScene, ExitAsksTheProgramToEnd) {
    EXPECT_FALSE(world.quitRequested());
    button("Title/Exit").click();
    // No frame runs after the click, so the request must be made within click() itself.
    EXPECT_TRUE(world.quitRequested());
    EXPECT_EQ(world.sceneName(), "Title");
}

}  // namespace
