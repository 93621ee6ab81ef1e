#pragma once
// The scene the window shows when the content has no title scene: a lit walled map of boxes
// seen from above, a capsule character, and a HUD (bar, timer, texts) with a joystick stand-in
// that drags the capsule around.
#include "engine/core/world.h"
#include "engine/math/color.h"

namespace liftshot {

struct DemoOptions {
    int obstacles = 60;  // boxes inside the walls
    bool bot = false;    // the stand-in steers by itself
};

// Registers the scene "Demo" and asks for it to load.
void loadDemoScene(engine::World& world, const DemoOptions& options = {});

// Colours the screenshot checks look for.
namespace demo {
inline constexpr engine::Color kGround{0.36f, 0.62f, 0.30f, 1};
inline constexpr engine::Color kWall{0.45f, 0.42f, 0.62f, 1};
inline constexpr engine::Color kHudBar{0.85f, 0.12f, 0.12f, 1};
}  // namespace demo

}  // namespace liftshot
