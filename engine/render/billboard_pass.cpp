/*
 * Gathers billboards from the render system's sources and from the active particle systems into
 * one list, then turns each into a square in world space and streams them all in one draw. The
 * squares are tested against the depth already in the buffer, so the scene must be drawn first.
 * Both lists are members that are cleared and refilled, which lets them keep their memory between
 * frames.
 */
#include "engine/render/billboard_pass.h"

#include <cstddef>

#include "engine/core/world.h"
#include "engine/fx/fx_system.h"
#include "engine/fx/particle_system.h"
#include "engine/render/gl_pass.h"
#include "engine/scene/camera.h"
#include "engine/ui/ui_vertex.h"

namespace engine {
namespace {

// The corners arrive in world space, so the view-projection is the only transform.
const char* kBillboardVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
})";

// A soft round spot, so that particles need no texture of their own.
const char* kBillboardFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;
void main() {
    float d = length(vUv - vec2(0.5)) * 2.0;
    outColor = vec4(vColor.rgb, vColor.a * clamp(1.0 - d, 0.0, 1.0) * 1.5);
})";

}  // namespace

// The attributes are listed in the order of shader locations 0 to 2. The colour is four normalised
// bytes, so 255 reaches the shader as 1.0.
BillboardPass::BillboardPass()
    : pass_(kBillboardVertex, kBillboardFragment, "billboard", sizeof(Vertex),
            {{3, GL_FLOAT, GL_FALSE, offsetof(Vertex, x)},
             {2, GL_FLOAT, GL_FALSE, offsetof(Vertex, u)},
             {4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, rgba)}}),
      uViewProj_(gl::GetUniformLocation(pass_.program(), "uViewProj")) {}

int BillboardPass::draw(World& world, int width, int height) {
    RenderSystem* rs = world.findSystem<RenderSystem>();
    Camera* cam = Camera::main();
    if (!rs || !cam) return 0;
    billboards_.clear();
    for (const BillboardSource* s : rs->billboardSources()) s->collectBillboards(billboards_);
    if (const FxSystem* fx = world.findSystem<FxSystem>())
        for (const ParticleSystem* p : fx->systems())
            if (p && p->isActiveAndEnabled())
                for (const Particle& q : p->particles()) billboards_.push_back({p->worldPosition(q), q.size, q.color});
    if (billboards_.empty()) return 0;

    // All squares share the camera's own axes, so they lie parallel to the image plane.
    const Vec3 right = cam->transform().right(), up = cam->transform().up();
    vertices_.clear();
    for (const Billboard& b : billboards_) {
        Vec3 r = right * (b.size * 0.5f), u = up * (b.size * 0.5f);
        uint32_t c = packColor(b.color);
        Vec3 p0 = b.position - r - u, p1 = b.position + r - u, p2 = b.position + r + u, p3 = b.position - r + u;
        Vertex v0{p0.x, p0.y, p0.z, 0, 0, c}, v1{p1.x, p1.y, p1.z, 1, 0, c}, v2{p2.x, p2.y, p2.z, 1, 1, c},
            v3{p3.x, p3.y, p3.z, 0, 1, c};
        // Two triangles that share the diagonal from v0 to v2, written out as six vertices because
        // no index buffer is used.
        vertices_.insert(vertices_.end(), {v0, v1, v2, v0, v2, v3});
    }
    gl::Enable(GL_DEPTH_TEST);
    // The squares are not sorted by distance. If they wrote depth, a near one drawn early would
    // cut out those behind it, even where it is transparent.
    gl::DepthMask(GL_FALSE);
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl::UseProgram(pass_.program());
    gl::UniformMatrix4fv(uViewProj_, 1, GL_FALSE, gl::viewProjection(*cam, width, height).m);
    pass_.drawTriangles(vertices_.data(), vertices_.size());
    // Must be restored, as the mask also stops glClear from clearing the depth buffer.
    gl::DepthMask(GL_TRUE);
    return 1;
}

}  // namespace engine
