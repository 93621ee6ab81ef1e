#include "engine/render/ui_renderer.h"

#include <stb_image.h>

#include <cstddef>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/canvas_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

const char* kUiVertex = R"(#version 330 core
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

const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 outColor;
void main() { outColor = texture(uAtlas, vUv) * vColor; })";

}  // namespace

UiRenderer::UiRenderer(Resources& resources)
    : resources_(resources),
      fonts_(atlas_, resources),
      pass_(kUiVertex, kUiFragment, "ui", sizeof(UiVertex),
            {{2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, position)},
             {2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, uv)},
             {4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(UiVertex, rgba)}}),
      screenSize_(gl::GetUniformLocation(pass_.program(), "uScreen")) {
    gl::UseProgram(pass_.program());
    gl::Uniform1i(gl::GetUniformLocation(pass_.program(), "uAtlas"), 0);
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

namespace {

// A plain opaque quad over the whole screen (the loading cover): nothing drawn before it shows.
bool hidesScreen(const Image& img, const Rect& screen, int width, int height) {
    return img.color.a >= 1 && img.activeSprite().empty() && img.type == ImageType::Simple && screen.x <= 0 &&
           screen.y <= 0 && screen.x + screen.width >= static_cast<float>(width) &&
           screen.y + screen.height >= static_cast<float>(height);
}

}  // namespace

void UiRenderer::build(World& world, int width, int height) {
    UiSystem& ui = world.system<UiSystem>();
    ui.layout();
    vertices_.clear();
    coversScreen_ = false;
    for (const UiDrawItem& item : ui.drawList()) {
        const Graphic* g = item.graphic;
        if (!g->isActiveAndEnabled()) continue;
        if (const auto* img = dynamic_cast<const Image*>(g)) {
            // An invisible image (a touch area such as the joystick's) only catches pointers;
            // blending it would cost a software rasteriser most of a screen of pixels for nothing.
            if (img->color.a <= 0) continue;
            coversScreen_ = coversScreen_ || hidesScreen(*img, item.screen, width, height);
            const Sprite& s = img->activeSprite();
            img->buildGeometry(item.screen, s.empty() ? atlas_.whiteUv() : spriteUv(s), img->color, vertices_);
        } else if (const auto* text = dynamic_cast<const Text*>(g); text && item.screen.width > 0) {
            fonts_.build(*text, item.screen, static_cast<float>(text->fontSize) * item.pixelScale, vertices_);
        } else if (const auto* mesh = dynamic_cast<const CanvasRenderer*>(g)) {
            mesh->buildGeometry(item.screen.center(), item.pixelScale, atlas_.whiteUv(), vertices_);
        }
    }
}

int UiRenderer::draw(int width, int height) {
    if (vertices_.empty()) return 0;
    gl::Disable(GL_DEPTH_TEST);
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl::UseProgram(pass_.program());
    gl::Uniform2f(screenSize_, static_cast<float>(width), static_cast<float>(height));
    atlas_.bind();
    pass_.drawTriangles(vertices_.data(), vertices_.size());
    return 1;
}

}  // namespace engine
