#include "engine/render/ui_renderer.h"

#include <stb_image.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/canvas_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
})";

const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 outColor;
void main() { outColor = texture(uAtlas, vUv) * vColor; })";

}  // namespace

UiRenderer::UiRenderer(Resources& resources) : resources_(resources), fonts_(atlas_, resources) {
    program_ = gl::program(kVertex, kFragment, "ui");
    screenSize_ = gl::GetUniformLocation(program_, "uScreen");
    gl::UseProgram(program_);
    gl::Uniform1i(gl::GetUniformLocation(program_, "uAtlas"), 0);
    gl::GenVertexArrays(1, &vao_);
    gl::GenBuffers(1, &vbo_);
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, position)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, rgba)));
    gl::BindVertexArray(0);
}

UiRenderer::~UiRenderer() {
    gl::DeleteBuffers(1, &vbo_);
    gl::DeleteVertexArrays(1, &vao_);
    gl::DeleteProgram(program_);
}

Rect UiRenderer::spriteUv(const Sprite& sprite) {
    if (sprite.picture) {
        if (auto it = pictures_.find(sprite.picture.get()); it != pictures_.end()) return it->second.second;
        const Picture& p = *sprite.picture;
        Rect uv = atlas_.whiteUv();
        int x = 0, y = 0;
        if (p.width > 0 && p.height > 0 && p.rgba.size() >= static_cast<size_t>(p.width) * p.height * 4 &&
            atlas_.allocate(p.width, p.height, x, y)) {
            atlas_.put(x, y, p.width, p.height, p.rgba.data());
            uv = Atlas::uvOf(x, y, p.width, p.height);
        } else {
            log::warn("sprite picture does not fit the atlas: " + std::to_string(p.width) + "x" + std::to_string(p.height));
        }
        pictures_[sprite.picture.get()] = {sprite.picture, uv};
        return uv;
    }
    if (auto it = named_.find(sprite.name); it != named_.end()) return it->second;
    Rect uv = atlas_.whiteUv();
    std::string file = resources_.findFile("Sprites/" + sprite.name, {".png"});
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = file.empty() ? nullptr : stbi_load(file.c_str(), &w, &h, &n, 4);
    int x = 0, y = 0;
    if (!pixels) {
        log::warn("sprite not found: \"" + sprite.name + "\", drawing a plain quad");
    } else if (!atlas_.allocate(w, h, x, y)) {
        log::warn("sprite does not fit the atlas: \"" + sprite.name + "\", drawing a plain quad");
    } else {
        atlas_.put(x, y, w, h, pixels);
        uv = Atlas::uvOf(x, y, w, h);
    }
    if (pixels) stbi_image_free(pixels);
    named_[sprite.name] = uv;
    return uv;
}

int UiRenderer::draw(World& world, int width, int height) {
    UiSystem& ui = world.system<UiSystem>();
    ui.layout();
    vertices_.clear();
    for (const UiDrawItem& item : ui.drawList()) {
        const Graphic* g = item.graphic;
        if (!g->isActiveAndEnabled()) continue;
        if (const auto* img = dynamic_cast<const Image*>(g)) {
            const Sprite& s = img->activeSprite();
            img->buildGeometry(item.screen, s.empty() ? atlas_.whiteUv() : spriteUv(s), img->color, vertices_);
        } else if (const auto* text = dynamic_cast<const Text*>(g); text && item.screen.width > 0) {
            fonts_.build(*text, item.screen, static_cast<float>(text->fontSize) * item.pixelScale, vertices_);
        } else if (const auto* mesh = dynamic_cast<const CanvasRenderer*>(g)) {
            mesh->buildGeometry(item.screen.center(), item.pixelScale, atlas_.whiteUv(), vertices_);
        }
    }
    if (vertices_.empty()) return 0;
    gl::Disable(GL_DEPTH_TEST);
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl::UseProgram(program_);
    gl::Uniform2f(screenSize_, static_cast<float>(width), static_cast<float>(height));
    atlas_.bind();
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    const size_t bytes = vertices_.size() * sizeof(UiVertex);
    if (bytes > capacity_) {
        capacity_ = bytes * 2;
        gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    }
    gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    gl::BindVertexArray(0);
    return 1;
}

}  // namespace engine
