#pragma once
// Draws a world into its window after each frame: the 3D view through the main camera (meshes,
// then billboards), the UI canvases over it, then the immediate-mode layer; and takes
// screenshots of the result. The 3D view is left out while an opaque UI cover fills the screen.
#include <memory>
#include <string>

#include "engine/render/billboard_pass.h"
#include "engine/render/gui_overlay.h"
#include "engine/render/mesh_pass.h"
#include "engine/render/screenshot.h"
#include "engine/render/ui_renderer.h"
#include "engine/render/window.h"

namespace engine {

class World;

class Renderer {
public:
    Renderer(Window& window, Resources& resources);

    void draw(World& world);
    // Queues a PNG of the last drawn frame (before it is presented).
    void screenshot(const std::string& path);
    ScreenshotWriter& screenshots() { return screenshots_; }

private:
    Window& window_;
    MeshPass meshes_;
    BillboardPass billboards_;
    UiRenderer ui_;
    GuiOverlay overlay_;
    ScreenshotWriter screenshots_;
};

}  // namespace engine
