/*
 * Draws the world's meshes with instancing: first their depth as seen from the light, then the
 * coloured picture that looks up that depth for its shadows. On each call draw culls the renderers
 * against the camera's and the light's volumes, sorts what remains and packs the instances into
 * one buffer. drawShadows and drawColour then walk the same lists in batches, so they depend on
 * draw having filled and uploaded them. Meshes and textures are sent to the GPU when first met and
 * kept until the pass is destroyed.
 */
#include "engine/render/mesh_pass.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/gl_pass.h"
#include "engine/scene/camera.h"
#include "engine/scene/mesh_renderer.h"
#include "engine/scene/render_system.h"
#include "engine/scene/shadow_frustum.h"
#include "engine/math/view_volume.h"

namespace engine {
namespace {

// Attributes 0-2: the mesh's vertex; 3-6: the instance's model matrix by columns; 7: its colour;
// 8: its texture scale and offset; 9: its world tiling.
//
// The light is worked out per vertex: the shapes are low-poly with flat faces, so per pixel it
// gives the same picture, and a software rasteriser pays for every value a pixel interpolates
// and every step it computes. Per pixel remain the texture, the shadow lookup and one
// multiply-add. The light's box is orthographic, so its coordinates interpolate exactly.
const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aUvScaleOffset;
layout(location = 9) in vec4 aTiling;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec2 vUv;
out vec4 vAmbient;  // the colour in the ambient light, and its alpha
out vec3 vDirect;   // what the directional light adds where it is not shadowed
out vec3 vShadow;   // the shadow map's coordinates and the depth to compare
void main() {
    vec4 world = aModel * vec4(aPos, 1.0);
    vec3 n = normalize(mat3(aModel) * aNormal);
    vec2 uv = aUv;
    if (aTiling.x > 0.0) {
        // Laid over the world: the face's two axes across its normal.
        vec3 a = abs(n);
        uv = (a.y >= a.x && a.y >= a.z ? world.xz : a.x >= a.z ? world.zy : world.xy) * aTiling.x;
    }
    vUv = uv * aUvScaleOffset.xy + aUvScaleOffset.zw;
    float facing = dot(n, -uLightDir);
    vAmbient = vec4(aColor.rgb * uAmbient, aColor.a);
    vDirect = aColor.rgb * uLightColor * max(facing, 0.0);
    vec3 s = (uShadowMatrix * world).xyz * 0.5 + 0.5;
    float bias = mix(0.004, 0.0015, clamp(facing, 0.0, 1.0));
    vShadow = vec3(s.xy, min(s.z - bias, 1.0));
    gl_Position = uViewProj * world;
})";

// Outside the shadow map the border (depth 1) leaves everything lit.
const char* kMeshFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vAmbient;
in vec3 vDirect;
in vec3 vShadow;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
out vec4 outColor;
void main() {
    vec4 base = texture(uTexture, vUv);
    // A filtered depth comparison: the four nearest texels in one lookup, soft edges.
    float lit = texture(uShadowMap, vShadow);
    outColor = vec4(base.rgb * (vAmbient.rgb + vDirect * lit), base.a * vAmbient.a);
})";

// Position and model matrix sit at the same locations as in the mesh program, so one vertex array
// per mesh serves both programs.
const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * aModel * vec4(aPos, 1.0); })";

// Depth is written without any help from the shader, and the shadow framebuffer has no colour to
// write.
const char* kShadowFragment = R"(#version 330 core
void main() {})";

// A renderer without a material gets one shared default, so callers need no null check. The result
// is a reference to the renderer's own material or to that default, not a copy.
const Material& materialOf(const MeshRenderer& r) {
    static const Material kPlain;
    return r.sharedMaterial ? *r.sharedMaterial : kPlain;
}

// An alpha of 0.98 counts as see-through; from 0.99 up the material is treated as solid.
bool seeThrough(const Material& m) { return m.color.a < 0.99f; }

// Materials seen through do not cast: a shadow under a glow or a hint would look solid.
bool castsShadow(const MeshRenderer& r, const Material& m) { return r.castShadows && !seeThrough(m); }

}  // namespace

// Needs a current context with the GL functions loaded, since it builds both programs, the
// instance buffer and the shadow map's framebuffer straight away.
MeshPass::MeshPass(Resources& resources) : resources_(resources) {
    program_ = gl::program(kMeshVertex, kMeshFragment, "mesh");
    uViewProj_ = gl::GetUniformLocation(program_, "uViewProj");
    uShadowMatrix_ = gl::GetUniformLocation(program_, "uShadowMatrix");
    uLightDir_ = gl::GetUniformLocation(program_, "uLightDir");
    uLightColor_ = gl::GetUniformLocation(program_, "uLightColor");
    uAmbient_ = gl::GetUniformLocation(program_, "uAmbient");
    // Uniform1i acts on the program in use, and the program remembers the values: unit 0 holds the
    // material's texture and unit 1 the shadow map, as draw binds them.
    gl::UseProgram(program_);
    gl::Uniform1i(gl::GetUniformLocation(program_, "uTexture"), 0);
    gl::Uniform1i(gl::GetUniformLocation(program_, "uShadowMap"), 1);
    shadowProgram_ = gl::program(kShadowVertex, kShadowFragment, "mesh shadow");
    uShadowViewProj_ = gl::GetUniformLocation(shadowProgram_, "uViewProj");
    gl::GenBuffers(1, &instanceVbo_);

    gl::GenTextures(1, &shadowMap_);
    gl::BindTexture(GL_TEXTURE_2D, shadowMap_);
    // Only storage is reserved here; drawShadows fills in the depths.
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                   GL_UNSIGNED_INT, nullptr);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float farthest[4] = {1, 1, 1, 1};
    gl::TexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, farthest);
    // In this mode a lookup returns the result of a comparison rather than a depth: lit where the
    // reference is no farther than the stored value. The vertex shader caps the reference at 1, so
    // it always passes against the border's 1.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl::GenFramebuffers(1, &shadowFbo_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    // With no colour attachment, the draw and read buffers must be switched off, or GL 3.3 reports
    // the framebuffer as incomplete.
    gl::DrawBuffer(GL_NONE);
    gl::ReadBuffer(GL_NONE);
    if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        log::warn("shadow map: the depth framebuffer is incomplete, drawing without shadows");
        gl::DeleteFramebuffers(1, &shadowFbo_);
        // Zero marks shadows as unavailable: draw then lets no item cast and skips drawShadows.
        shadowFbo_ = 0;
    }
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The deletions are GL calls, so the context has to be still current when the pass goes.
MeshPass::~MeshPass() {
    for (auto& [_, m] : meshes_) {
        gl::DeleteVertexArrays(1, &m.vao);
        gl::DeleteBuffers(1, &m.vbo);
        gl::DeleteBuffers(1, &m.ibo);
    }
    for (auto& [_, t] : textures_) gl::DeleteTextures(1, &t);
    if (shadowFbo_) gl::DeleteFramebuffers(1, &shadowFbo_);
    gl::DeleteTextures(1, &shadowMap_);
    gl::DeleteBuffers(1, &instanceVbo_);
    gl::DeleteProgram(shadowProgram_);
    gl::DeleteProgram(program_);
}

// Returns the GPU copy of a mesh, building it on first sight. Entries are found by the mesh's
// address, and each also holds the MeshRef it was made from. The arrays are read only that once,
// so later changes to the same mesh object do not reach the GPU.
const MeshPass::GpuMesh& MeshPass::gpu(const MeshRef& mesh) {
    auto it = meshes_.find(mesh.get());
    if (it != meshes_.end()) return it->second;
    GpuMesh g;
    g.mesh = mesh;
    std::vector<float> data;
    data.reserve(mesh->positions.size() * 8);
    for (size_t i = 0; i < mesh->positions.size(); ++i) {
        // Normals and texture coordinates may be fewer than the positions. The gaps are filled
        // with up and a default Vec2, so that each vertex still has the eight floats the layout
        // expects.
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
    // The index buffer's binding is recorded in the bound vertex array, so it has to follow
    // BindVertexArray, and the array is unbound before anything else can change it.
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
                   mesh->indices.data(), GL_STATIC_DRAW);
    gl::layout(8 * sizeof(float), {{3, GL_FLOAT, GL_FALSE, 0},
                                   {3, GL_FLOAT, GL_FALSE, 3 * sizeof(float)},
                                   {2, GL_FLOAT, GL_FALSE, 6 * sizeof(float)}});
    gl::BindVertexArray(0);
    g.count = static_cast<GLsizei>(mesh->indices.size());
    // The sphere round the mesh's own box, from its vertices (a mesh made in code may not have
    // worked its bounds out).
    Vec3 lo, hi;
    Mesh::boundsOf(mesh->positions, lo, hi);
    g.centre = (lo + hi) * 0.5f;
    // Half the box's diagonal: a cube of side 1 gives about 0.866. draw scales this sphere for its
    // culling tests.
    g.radius = (hi - lo).length() * 0.5f;
    return meshes_.emplace(mesh.get(), std::move(g)).first->second;
}

// Finds or makes the texture for a material's name. "checker" is generated, other names are looked
// up as PNG files, and an empty or missing one becomes a single white pixel.
GLuint MeshPass::texture(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    GLuint t = 0;
    if (name == "checker") {
        constexpr int n = 64;
        std::vector<unsigned char> px(n * n * 4);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Squares of 8 pixels: (0, 0) and (8, 8) give 200, (8, 0) gives 255. Eight squares
                // fit on a side, an even number, so the pattern continues across the seam when it
                // repeats.
                unsigned char v = ((x / 8 + y / 8) % 2) ? 255 : 200;
                unsigned char* p = &px[(y * n + x) * 4];
                p[0] = p[1] = p[2] = v;
                p[3] = 255;
            }
        t = gl::texture(n, n, px.data(), true);
    } else {
        std::string file = name.empty() ? std::string() : resources_.findFile("Textures/" + name, {".png"});
        int w = 0, h = 0, c = 0;
        // The last argument asks for four channels whatever the file has, to match the RGBA
        // upload; c only receives the file's own count.
        unsigned char* px = file.empty() ? nullptr : stbi_load(file.c_str(), &w, &h, &c, 4);
        if (px) {
            t = gl::texture(w, h, px, true);
            stbi_image_free(px);
        } else {
            if (!name.empty()) log::warn("texture not found: \"" + name + "\", drawing plain");
            // White leaves the material's colour as it is when the shader multiplies the two.
            const unsigned char white[4] = {255, 255, 255, 255};
            t = gl::texture(1, 1, white, true);
        }
    }
    textures_[name] = t;
    return t;
}

// Sends all of the frame's instances, for both passes, in one copy. When they do not fit, twice
// the needed bytes are reserved, so a slowly growing scene seldom reallocates.
void MeshPass::upload() {
    gl::BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const size_t bytes = instances_.size() * sizeof(Instance);
    if (bytes > instanceCapacity_) {
        instanceCapacity_ = bytes * 2;
        gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    }
    gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());
}

// Makes the bound vertex array read its instances from number `first` on. GL 3.3 has no base
// instance for a draw call, so each batch moves the attribute pointers instead. The mesh's vertex
// array must be bound beforehand, as these settings are stored in it.
void MeshPass::pointInstances(size_t first) {
    gl::BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const size_t base = first * sizeof(Instance);
    constexpr GLsizei stride = sizeof(Instance);
    // A mat4 attribute takes four locations, one per column: column 2 is location 5 and starts 32
    // bytes into the model matrix.
    for (GLuint col = 0; col < 4; ++col) {
        gl::EnableVertexAttribArray(3 + col);
        gl::VertexAttribPointer(3 + col, 4, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<const void*>(base + offsetof(Instance, model) + col * 4 * sizeof(float)));
        // A divisor of 1 advances the attribute once per instance instead of once per vertex.
        gl::VertexAttribDivisor(3 + col, 1);
    }
    gl::EnableVertexAttribArray(7);
    gl::VertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + offsetof(Instance, color)));
    gl::VertexAttribDivisor(7, 1);
    gl::EnableVertexAttribArray(8);
    gl::VertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + offsetof(Instance, uv)));
    gl::VertexAttribDivisor(8, 1);
    gl::EnableVertexAttribArray(9);
    gl::VertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + offsetof(Instance, tiling)));
    gl::VertexAttribDivisor(9, 1);
}

// Packs what the vertex shader needs for one item. The matrix comes from models_ by the item's
// index, so it is the same one that was used for culling.
MeshPass::Instance MeshPass::instance(const Item& item) const {
    const Material* m = &materialOf(*item.renderer);
    Instance in;
    const Mat4& model = models_[item.model];
    std::copy(std::begin(model.m), std::end(model.m), in.model);
    in.color[0] = m->color.r, in.color[1] = m->color.g, in.color[2] = m->color.b, in.color[3] = m->color.a;
    in.uv[0] = m->mainTextureScale.x, in.uv[1] = m->mainTextureScale.y;
    in.uv[2] = m->mainTextureOffset.x, in.uv[3] = m->mainTextureOffset.y;
    // The shader multiplies world positions by this value: a tile size of 4 gives 0.25, one repeat
    // every 4 units. Zero tells it to keep the mesh's own coordinates.
    in.tiling[0] = m->tileSize > 0 ? 1 / m->tileSize : 0, in.tiling[1] = in.tiling[2] = in.tiling[3] = 0;
    return in;
}

// Renders the casters' depth from the light, one instanced call per mesh, and returns the number
// of calls. It leaves the viewport at the shadow map's size; draw sets it back.
int MeshPass::drawShadows(const Mat4& lightViewProj) {
    gl::BindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    gl::Viewport(0, 0, kShadowMapSize, kShadowMapSize);
    gl::Clear(GL_DEPTH_BUFFER_BIT);
    gl::Enable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, more on steep faces, so that surfaces
    // do not shadow themselves. The vertex shader's bias adds to this.
    gl::PolygonOffset(1.5f, 2.f);
    gl::UseProgram(shadowProgram_);
    gl::UniformMatrix4fv(uShadowViewProj_, 1, GL_FALSE, lightViewProj.m);
    int calls = 0;
    // The casters' instances lie behind the shown ones in the buffer: with 10 shown items, caster
    // 3 is instance 13.
    const size_t base = shown_;
    for (size_t i = 0; i < casters_.size();) {
        const Mesh* mesh = items_[casters_[i]].mesh;
        size_t j = i;
        while (j < casters_.size() && items_[casters_[j]].mesh == mesh) ++j;
        // draw has already passed every item's mesh through gpu, so the lookup finds an entry.
        const GpuMesh& g = meshes_.find(mesh)->second;
        gl::BindVertexArray(g.vao);
        pointInstances(base + i);
        gl::DrawElementsInstanced(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(j - i));
        ++calls;
        i = j;
    }
    gl::Disable(GL_POLYGON_OFFSET_FILL);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    return calls;
}

// Draws the first shown_ items in their sorted order and returns the number of calls, adding to
// the caller's triangle count rather than resetting it.
int MeshPass::drawColour(int& triangles) {
    int calls = 0;
    for (size_t i = 0; i < shown_;) {
        const Item& first = items_[i];
        if (first.seeThrough && (i == 0 || !items_[i - 1].seeThrough)) {
            // Blended, and leaving the depth buffer to what is solid, so that one see-through
            // thing does not hide another behind it.
            gl::Enable(GL_BLEND);
            gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            gl::DepthMask(GL_FALSE);
        }
        size_t j = i;
        while (j < shown_ && items_[j].mesh == first.mesh && items_[j].texture == first.texture) ++j;
        const GpuMesh& g = meshes_.find(first.mesh)->second;
        gl::BindVertexArray(g.vao);
        // Shown items and their instances share the same numbering, so the index needs no offset
        // here.
        pointInstances(i);
        gl::BindTexture(GL_TEXTURE_2D, first.texture);
        const auto count = static_cast<GLsizei>(j - i);
        gl::DrawElementsInstanced(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr, count);
        // Three indices make a triangle: a mesh of 36 indices drawn 5 times adds 60.
        triangles += g.count / 3 * count;
        ++calls;
        i = j;
    }
    // Depth writes must be back on before the next frame, because a masked depth buffer is not
    // cleared either.
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    return calls;
}

// Draws one frame of the 3D view into the `open` rows and returns the number of draw calls. The
// order matters: clear, collect and cull, sort, upload, then shadows before colour, which samples
// them.
int MeshPass::draw(World& world, int width, int height, gl::ScreenRows open, int& triangles) {
    RenderSystem* rs = world.findSystem<RenderSystem>();
    Camera* cam = Camera::main();
    const Color bg = cam ? cam->backgroundColor : Color::black();
    gl::Enable(GL_SCISSOR_TEST);
    // Clearing ignores the viewport but obeys the scissor, so this is what keeps the other rows
    // untouched.
    gl::Scissor(0, open.bottom, width, open.top - open.bottom);
    gl::ClearColor(bg.r, bg.g, bg.b, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Off again for now, since the rectangle would also cut into the shadow map.
    gl::Disable(GL_SCISSOR_TEST);
    // Without a camera or render system the rows still get their background.
    if (!rs || !cam) return 0;

    // Used when no light is enabled.
    Vec3 lightDir{0.3f, -1, 0.5f};
    Color lightColor = Color::white();
    for (Light* l : rs->lights())
        if (l->isActiveAndEnabled()) {
            // Only the first enabled light counts; the loop ends with it.
            lightDir = l->transform().forward();
            lightColor = {l->color.r * l->intensity, l->color.g * l->intensity, l->color.b * l->intensity, 1};
            break;
        }
    // The shader takes a dot product with this as a unit vector, and the default above is longer
    // than 1.
    lightDir = lightDir.normalized();

    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1;
    const Mat4 viewProj = gl::viewProjection(*cam, width, height);
    const Mat4 lightViewProj = shadowViewProjection(*cam, aspect, lightDir);
    // What neither the camera sees nor casts into the light's box is left out: a long map's far
    // rooms cost the vertex stage and the binning nothing.
    const ViewVolume seen(viewProj), lightBox(lightViewProj);
    items_.clear();
    models_.clear();
    for (MeshRenderer* r : rs->renderers()) {
        if (!r->mesh || !r->isActiveAndEnabled()) continue;
        // Called for each active renderer, even one about to be culled, because the sphere for the
        // test comes from the GPU entry.
        const GpuMesh& g = gpu(r->mesh);
        const Transform& t = r->transform();
        const Vec3 scale = t.lossyScale();
        const Mat4 model = Mat4::trs(t.position(), t.rotation(), scale);
        const Vec3 centre = model.transformPoint(g.centre);
        // The largest scale keeps the sphere around the whole shape: a radius of 0.866 at scale
        // (1, 3, -2) becomes about 2.6. Absolute values are taken because a mirrored axis has a
        // negative scale.
        const float radius = g.radius * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
        const Material* m = &materialOf(*r);
        const bool shown = seen.touchesSphere(centre, radius);
        const bool casts = shadowFbo_ && castsShadow(*r, *m) && lightBox.touchesSphere(centre, radius);
        // Something out of view stays if it casts, as its shadow may fall where the camera looks.
        if (!shown && !casts) continue;
        // The item stores its matrix as an index, so sorting moves small items while models_ keeps
        // its order.
        items_.push_back({g.mesh.get(), texture(m->mainTexture), r, casts, shown, seeThrough(*m),
                          static_cast<uint32_t>(models_.size())});
        models_.push_back(model);
    }
    // What is seen first; of that, casters first, what lies on the ground (the floor above all)
    // after them: the depth test then rejects the floor under walls and figures before it is
    // shaded, rather than shading it and painting over it; what is seen through comes last,
    // blended over all that stands behind it.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.shown != b.shown) return a.shown;
        if (a.seeThrough != b.seeThrough) return b.seeThrough;
        if (a.casts != b.casts) return a.casts;
        // Equal meshes and textures end up side by side, which lets drawColour join them into one
        // call. Comparing addresses is enough, as only the grouping matters.
        return a.mesh != b.mesh ? a.mesh < b.mesh : a.texture < b.texture;
    });
    // The sort put the shown items in front, so their count also marks where they end.
    shown_ = 0;
    while (shown_ < items_.size() && items_[shown_].shown) ++shown_;
    // The casters are positions in items_, so they are gathered only after its final sort.
    casters_.clear();
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].casts) casters_.push_back(i);
    // Depth needs no texture, so grouping by mesh alone gives fewer, larger batches than the
    // colour order would.
    std::sort(casters_.begin(), casters_.end(),
              [this](size_t a, size_t b) { return items_[a].mesh != items_[b].mesh ? items_[a].mesh < items_[b].mesh : a < b; });
    // The shown items come first and the casters after them, the layout both passes count on. An
    // item that is shown and casts is stored twice: 3 shown and 2 casters make 5 instances, the
    // casters from index 3.
    instances_.clear();
    for (size_t i = 0; i < shown_; ++i) instances_.push_back(instance(items_[i]));
    for (size_t i : casters_) instances_.push_back(instance(items_[i]));
    upload();

    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LESS);
    gl::Disable(GL_BLEND);
    // The built-in shapes are closed and wound the same way (their faces turn the view's winding
    // round on screen): culling spares both passes the faces turned away, half of every shape.
    gl::Enable(GL_CULL_FACE);
    gl::CullFace(GL_FRONT);
    int calls = shadowFbo_ ? drawShadows(lightViewProj) : 0;

    // Returns to the screen's size after the shadow map's.
    gl::Viewport(0, 0, width, height);
    // The rectangle set for the clear still holds, so the meshes too stay within the open rows.
    gl::Enable(GL_SCISSOR_TEST);
    gl::UseProgram(program_);
    gl::UniformMatrix4fv(uViewProj_, 1, GL_FALSE, viewProj.m);
    // The same matrix the depth map was drawn with; any other would look up the wrong texels.
    gl::UniformMatrix4fv(uShadowMatrix_, 1, GL_FALSE, lightViewProj.m);
    gl::Uniform3f(uLightDir_, lightDir.x, lightDir.y, lightDir.z);
    gl::Uniform3f(uLightColor_, lightColor.r, lightColor.g, lightColor.b);
    gl::Uniform3f(uAmbient_, rs->ambientLight.r, rs->ambientLight.g, rs->ambientLight.b);
    gl::ActiveTexture(GL_TEXTURE1);
    gl::BindTexture(GL_TEXTURE_2D, shadowMap_);
    // Unit 0 has to be active again, because drawColour binds each batch's texture to the active
    // unit and would otherwise replace the shadow map.
    gl::ActiveTexture(GL_TEXTURE0);
    calls += drawColour(triangles);
    gl::BindVertexArray(0);
    // Culling and the scissor are switched off so that they do not affect whatever is drawn next.
    gl::Disable(GL_CULL_FACE);
    gl::Disable(GL_SCISSOR_TEST);
    return calls;
}

}  // namespace engine
