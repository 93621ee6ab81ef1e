#pragma once
// Draws the particles of every effect (engine/fx) and the billboards of every other source as
// soft squares that face the camera, blended over the lit scene, in one draw call.
#include <vector>

#include "engine/render/gl_pass.h"
#include "engine/scene/render_system.h"

namespace engine {

class World;

class BillboardPass {
public:
    BillboardPass();

    // Returns the draw calls made (0 or 1).
    int draw(World& world, int width, int height);

private:
    struct Vertex {
        float x, y, z, u, v;
        uint32_t rgba;
    };
    std::vector<Billboard> billboards_;  // reused
    std::vector<Vertex> vertices_;
    gl::StreamPass pass_;
    GLint uViewProj_ = -1;
};

}  // namespace engine
