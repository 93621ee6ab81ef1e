#include "engine/render/billboard_pass.h"

#include <cstddef>

#include "engine/core/world.h"
#include "engine/fx/fx_system.h"
#include "engine/fx/particle_system.h"
#include "engine/scene/camera.h"
#include "engine/ui/ui_vertex.h"

namespace engine {
namespace {

const char* kVertex = R"(#version 330 core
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
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;
void main() {
    float d = length(vUv - vec2(0.5)) * 2.0;
    outColor = vec4(vColor.rgb, vColor.a * clamp(1.0 - d, 0.0, 1.0) * 1.5);
})";

}  // namespace

BillboardPass::BillboardPass() {
    program_ = gl::program(kVertex, kFragment, "billboard");
    uViewProj_ = gl::GetUniformLocation(program_, "uViewProj");
    gl::GenVertexArrays(1, &vao_);
    gl::GenBuffers(1, &vbo_);
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, rgba)));
    gl::BindVertexArray(0);
}

BillboardPass::~BillboardPass() {
    gl::DeleteBuffers(1, &vbo_);
    gl::DeleteVertexArrays(1, &vao_);
    gl::DeleteProgram(program_);
}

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

    const Vec3 right = cam->transform().right(), up = cam->transform().up();
    vertices_.clear();
    for (const Billboard& b : billboards_) {
        Vec3 r = right * (b.size * 0.5f), u = up * (b.size * 0.5f);
        uint32_t c = packColor(b.color);
        Vec3 p0 = b.position - r - u, p1 = b.position + r - u, p2 = b.position + r + u, p3 = b.position - r + u;
        Vertex v0{p0.x, p0.y, p0.z, 0, 0, c}, v1{p1.x, p1.y, p1.z, 1, 0, c}, v2{p2.x, p2.y, p2.z, 1, 1, c},
            v3{p3.x, p3.y, p3.z, 0, 1, c};
        vertices_.insert(vertices_.end(), {v0, v1, v2, v0, v2, v3});
    }
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthMask(GL_FALSE);
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl::UseProgram(program_);
    Mat4 vp = cam->projection(height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1) * cam->view();
    gl::UniformMatrix4fv(uViewProj_, 1, GL_FALSE, vp.m);
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    const size_t bytes = vertices_.size() * sizeof(Vertex);
    if (bytes > capacity_) {
        capacity_ = bytes * 2;
        gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    }
    gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    gl::BindVertexArray(0);
    gl::DepthMask(GL_TRUE);
    return 1;
}

}  // namespace engine
