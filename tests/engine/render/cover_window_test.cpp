// The 3D view under an opaque UI cover: left out only when the cover hides all of it, and the
// frame then shows the cover just as it would have over the drawn view.
#include <gtest/gtest.h>

#include "apps/liftshot/demo_scene.h"
#include "engine/core/world.h"
#include "engine/render/gl.h"
#include "engine/render/renderer.h"
#include "engine/scene/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"

using namespace engine;

namespace {

struct CoverCase {
    const char* what;
    Vec2 anchorMax;  // of a cover anchored at the bottom left
    float alpha;
    const char* sprite;
    bool viewDrawn;
};

}  // namespace

TEST(CoverWindow, TheViewIsLeftOutOnlyUnderAPlainOpaqueCoverOfTheWholeScreen) {
    std::string why;
    auto window = Window::open({540, 960, false, "cover"}, why);
    ASSERT_NE(window, nullptr) << why;
    const CoverCase cases[] = {
        {"opaque over the screen", {1, 1}, 1, "", false},
        {"seen through", {1, 1}, 0.9f, "", true},
        {"a sprite, which may have holes", {1, 1}, 1, "ui_white", true},
        {"half the screen", {1, 0.5f}, 1, "", true},
        {"invisible (a touch area)", {1, 1}, 0, "", true},
    };
    for (const CoverCase& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        world.input().setScreenSize(window->width(), window->height());
        Renderer renderer(*window, world.resources());
        liftshot::loadDemoScene(world, {10, false});
        world.frame(1.f / 60);  // the scene is loaded: what is made now stays
        GameObject* canvas = world.createObject("Canvas");
        canvas->addComponent<RectTransform>();
        canvas->addComponent<Canvas>();
        GameObject* cover = world.createObject("Cover", &canvas->transform());
        auto* rt = cover->addComponent<RectTransform>();
        rt->anchorMin = {0, 0};
        rt->anchorMax = c.anchorMax;
        rt->sizeDelta = {0, 0};
        auto* image = cover->addComponent<Image>();
        image->color = {0.2f, 0.4f, 0.6f, c.alpha};
        image->sprite.name = c.sprite;
        for (int i = 0; i < 3; ++i) {
            window->pollEvents(world);
            world.frame(1.f / 60);
            renderer.draw(world);
        }
        const RenderStats& stats = world.system<RenderSystem>().stats;
        EXPECT_EQ(stats.meshDrawCalls > 0, c.viewDrawn);
        if (!c.viewDrawn) {
            unsigned char px[4] = {};
            gl::ReadPixels(270, 480, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
            EXPECT_NEAR(px[0], 51, 1);
            EXPECT_NEAR(px[1], 102, 1);
            EXPECT_NEAR(px[2], 153, 1);
        }
        window->present();
    }
}
