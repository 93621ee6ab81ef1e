#include "engine/render/mesh_pass.h"

#include <stb_image.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/gl_pass.h"
#include "engine/scene/camera.h"
#include "engine/scene/mesh_renderer.h"
#include "engine/scene/render_system.h"

namespace engine {
namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform vec2 uUvScale;
uniform vec2 uUvOffset;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vNormal = mat3(uModel) * aNormal;
    vUv = aUv * uUvScale + uUvOffset;
    gl_Position = uViewProj * uModel * vec4(aPos, 1.0);
})";

const char* kFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 outColor;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDir), 0.0);
    vec4 base = texture(uTexture, vUv) * uColor;
    outColor = vec4(base.rgb * (uAmbient + uLightColor * diffuse), base.a);
})";

}  // namespace

MeshPass::MeshPass(Resources& resources) : resources_(resources) {
    program_ = gl::program(kVertex, kFragment, "mesh");
    uViewProj_ = gl::GetUniformLocation(program_, "uViewProj");
    uModel_ = gl::GetUniformLocation(program_, "uModel");
    uColor_ = gl::GetUniformLocation(program_, "uColor");
    uLightDir_ = gl::GetUniformLocation(program_, "uLightDir");
    uLightColor_ = gl::GetUniformLocation(program_, "uLightColor");
    uAmbient_ = gl::GetUniformLocation(program_, "uAmbient");
    uUvScale_ = gl::GetUniformLocation(program_, "uUvScale");
    uUvOffset_ = gl::GetUniformLocation(program_, "uUvOffset");
    gl::UseProgram(program_);
    gl::Uniform1i(gl::GetUniformLocation(program_, "uTexture"), 0);
}

MeshPass::~MeshPass() {
    for (auto& [_, m] : meshes_) {
        gl::DeleteVertexArrays(1, &m.vao);
        gl::DeleteBuffers(1, &m.vbo);
        gl::DeleteBuffers(1, &m.ibo);
    }
    for (auto& [_, t] : textures_) gl::DeleteTextures(1, &t);
    gl::DeleteProgram(program_);
}

const MeshPass::GpuMesh& MeshPass::gpu(const MeshRef& mesh) {
    auto it = meshes_.find(mesh.get());
    if (it != meshes_.end()) return it->second;
    GpuMesh g;
    g.mesh = mesh;
    std::vector<float> data;
    data.reserve(mesh->positions.size() * 8);
    for (size_t i = 0; i < mesh->positions.size(); ++i) {
        Vec3 p = mesh->positions[i], n = i < mesh->normals.size() ? mesh->normals[i] : Vec3::up();
        Vec2 uv = i < mesh->uvs.size() ? mesh->uvs[i] : Vec2{};
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    gl::GenVertexArrays(1, &g.vao);
    gl::GenBuffers(1, &g.vbo);
    gl::GenBuffers(1, &g.ibo);
    gl::BindVertexArray(g.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, g.vbo);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
                   mesh->indices.data(), GL_STATIC_DRAW);
    gl::layout(8 * sizeof(float), {{3, GL_FLOAT, GL_FALSE, 0},
                                   {3, GL_FLOAT, GL_FALSE, 3 * sizeof(float)},
                                   {2, GL_FLOAT, GL_FALSE, 6 * sizeof(float)}});
    gl::BindVertexArray(0);
    g.count = static_cast<GLsizei>(mesh->indices.size());
    return meshes_.emplace(mesh.get(), std::move(g)).first->second;
}

GLuint MeshPass::texture(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    GLuint t = 0;
    if (name == "checker") {
        constexpr int n = 64;
        std::vector<unsigned char> px(n * n * 4);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                unsigned char v = ((x / 8 + y / 8) % 2) ? 255 : 200;
                unsigned char* p = &px[(y * n + x) * 4];
                p[0] = p[1] = p[2] = v;
                p[3] = 255;
            }
        t = gl::texture(n, n, px.data(), true);
    } else {
        std::string file = name.empty() ? std::string() : resources_.findFile("Textures/" + name, {".png"});
        int w = 0, h = 0, c = 0;
        unsigned char* px = file.empty() ? nullptr : stbi_load(file.c_str(), &w, &h, &c, 4);
        if (px) {
            t = gl::texture(w, h, px, true);
            stbi_image_free(px);
        } else {
            if (!name.empty()) log::warn("texture not found: \"" + name + "\", drawing plain");
            const unsigned char white[4] = {255, 255, 255, 255};
            t = gl::texture(1, 1, white, true);
        }
    }
    textures_[name] = t;
    return t;
}

int MeshPass::draw(World& world, int width, int height, int& triangles) {
    RenderSystem* rs = world.findSystem<RenderSystem>();
    Camera* cam = Camera::main();
    const Color bg = cam ? cam->backgroundColor : Color::black();
    gl::ClearColor(bg.r, bg.g, bg.b, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!rs || !cam) return 0;

    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LESS);
    gl::Disable(GL_BLEND);
    gl::UseProgram(program_);
    gl::UniformMatrix4fv(uViewProj_, 1, GL_FALSE, gl::viewProjection(*cam, width, height).m);

    Vec3 lightDir{0.3f, -1, 0.5f};
    Color lightColor = Color::white();
    for (Light* l : rs->lights())
        if (l->isActiveAndEnabled()) {
            lightDir = l->transform().forward();
            lightColor = {l->color.r * l->intensity, l->color.g * l->intensity, l->color.b * l->intensity, 1};
            break;
        }
    lightDir = lightDir.normalized();
    gl::Uniform3f(uLightDir_, lightDir.x, lightDir.y, lightDir.z);
    gl::Uniform3f(uLightColor_, lightColor.r, lightColor.g, lightColor.b);
    gl::Uniform3f(uAmbient_, rs->ambientLight.r, rs->ambientLight.g, rs->ambientLight.b);
    gl::ActiveTexture(GL_TEXTURE0);

    order_.clear();
    for (MeshRenderer* r : rs->renderers())
        if (r->mesh && r->isActiveAndEnabled()) order_.push_back(r);
    std::sort(order_.begin(), order_.end(), [](const MeshRenderer* a, const MeshRenderer* b) {
        const Material* ma = a->sharedMaterial.get();
        const Material* mb = b->sharedMaterial.get();
        if (a->mesh.get() != b->mesh.get()) return a->mesh.get() < b->mesh.get();
        return ma < mb;
    });

    int calls = 0;
    const Mesh* boundMesh = nullptr;
    GLuint boundTexture = ~0u;
    for (MeshRenderer* r : order_) {
        const GpuMesh& g = gpu(r->mesh);
        if (g.mesh.get() != boundMesh) {
            gl::BindVertexArray(g.vao);
            boundMesh = g.mesh.get();
        }
        const Material* m = r->sharedMaterial.get();
        static const Material kPlain;
        if (!m) m = &kPlain;
        GLuint tex = texture(m->mainTexture);
        if (tex != boundTexture) {
            gl::BindTexture(GL_TEXTURE_2D, tex);
            boundTexture = tex;
        }
        const Transform& t = r->transform();
        Mat4 model = Mat4::trs(t.position(), t.rotation(), t.lossyScale());
        gl::UniformMatrix4fv(uModel_, 1, GL_FALSE, model.m);
        gl::Uniform4f(uColor_, m->color.r, m->color.g, m->color.b, m->color.a);
        gl::Uniform2f(uUvScale_, m->mainTextureScale.x, m->mainTextureScale.y);
        gl::Uniform2f(uUvOffset_, m->mainTextureOffset.x, m->mainTextureOffset.y);
        gl::DrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
        triangles += g.count / 3;
        ++calls;
    }
    gl::BindVertexArray(0);
    return calls;
}

}  // namespace engine
