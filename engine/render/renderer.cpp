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
    // A software rasteriser would shade what the UI hides: a loading cover hides all of the
    // view, a top bar and a banner the rows they span.
    if (const gl::ScreenRows open = ui_.openRows(); open.empty()) {
        gl::ClearColor(0, 0, 0, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        stats.meshDrawCalls = meshes_.draw(world, w, h, open, stats.triangles);
        stats.billboardDrawCalls = billboards_.draw(world, w, h);
    }
    stats.uiDrawCalls = ui_.draw(w, h);
    stats.uiDrawCalls += overlay_.draw(world.system<ImmediateGui>());
    world.system<RenderSystem>().stats = stats;
    gl::Flush();  // the rasteriser starts on the frame now, not when it is presented
}

void Renderer::screenshot(const std::string& path) { screenshots_.capture(path, window_.width(), window_.height()); }

}  // namespace engine
