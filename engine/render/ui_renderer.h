#pragma once
// Draws a world's UI over the 3D view: every graphic of the UI system's draw list, in order, as
// triangles of one vertex stream from one atlas, so the whole HUD is one draw call (more only
// if the stream is split by a full atlas, which it is not today).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/atlas.h"
#include "engine/render/font.h"
#include "engine/render/gl_pass.h"
#include "engine/ui/sprite.h"

namespace engine {

class World;

class UiRenderer {
public:
    explicit UiRenderer(Resources& resources);

    // Lays the UI out and builds its triangles for the frame.
    void build(World& world, int width, int height);
    // Whether what was built hides the whole 3D view (an opaque cover over the screen), so
    // the view need not be drawn under it.
    bool coversScreen() const { return coversScreen_; }
    // Draws what was built; returns the number of draw calls made.
    int draw(int width, int height);

private:
    Rect spriteUv(const Sprite& sprite);

    Resources& resources_;
    Atlas atlas_;
    Fonts fonts_;
    std::map<std::string, Rect, std::less<>> named_;      // white patch for missing ones
    std::map<const Picture*, std::pair<std::shared_ptr<const Picture>, Rect>> pictures_;
    std::vector<UiVertex> vertices_;
    gl::StreamPass pass_;
    GLint screenSize_ = -1;
    bool coversScreen_ = false;
};

}  // namespace engine
