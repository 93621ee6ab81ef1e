#include "engine/render/renderer.h"

#include "engine/core/world.h"
#include "engine/scene/render_system.h"
#include "engine/ui/immediate_gui.h"

namespace engine {

Renderer::Renderer(Window& window, Resources& resources)
    : window_(window), meshes_(resources), ui_(resources), overlay_(window.sdl(), window.context()) {}

void Renderer::draw(World& world) {
    const int w = window_.width(), h = window_.height();
    gl::Viewport(0, 0, w, h);
    RenderStats stats;
    ui_.build(world, w, h);
    if (ui_.coversScreen()) {
        // Under the loading cover: a software rasteriser would shade a whole view nobody sees.
        gl::ClearColor(0, 0, 0, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        stats.meshDrawCalls = meshes_.draw(world, w, h, stats.triangles);
        stats.billboardDrawCalls = billboards_.draw(world, w, h);
    }
    stats.uiDrawCalls = ui_.draw(w, h);
    stats.uiDrawCalls += overlay_.draw(world.system<ImmediateGui>());
    world.system<RenderSystem>().stats = stats;
}

void Renderer::screenshot(const std::string& path) { screenshots_.capture(path, window_.width(), window_.height()); }

}  // namespace engine
