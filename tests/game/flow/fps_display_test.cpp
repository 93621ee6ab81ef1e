/*
 * Runs FPSDisplay in a world with fixed frame lengths and checks the label it draws: text,
 * rectangle, font size, colour and alignment.
 */
#include "game/flow/fps_display.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/immediate_gui.h"

namespace {

TEST(FPSDisplay, ShowsTheSmoothedFrameTimeAndRateTopLeft) {
    engine::World world;
    world.input().setScreenSize(1080, 1920);
    world.createObject("FPS")->addComponent<FPSDisplay>();
    // Frames of 1/30 s first, then of 1/60 s: the smoothing moves a tenth of the way each frame.
    for (int i = 0; i < 100; ++i) world.frame(1 / 30.f);
    for (int i = 0; i < 120; ++i) world.frame(1 / 60.f);
    const auto& gui = world.system<engine::ImmediateGui>();
    ASSERT_EQ(gui.labelCount(), 1u);
    const engine::GuiLabel& label = gui.labels()[0];
    EXPECT_EQ(label.text, "16.7 ms (60 FPS)");
    EXPECT_EQ(label.rect, (engine::Rect{0, 0, 1080, 38}));
    EXPECT_EQ(label.fontSize, 51);
    EXPECT_EQ(label.color, engine::Color::white());
    EXPECT_EQ(label.alignment, engine::TextAnchor::UpperLeft);

    // One slow frame moves the average a tenth of the way: 16.67 + 0.1 * (100 - 16.67) = 25 ms,
    // which is 40 FPS.
    world.frame(1 / 10.f);
    EXPECT_EQ(world.system<engine::ImmediateGui>().labels()[0].text, "25.0 ms (40 FPS)");
}

}  // namespace
