/*
 * Turns the UI draw list into triangles and draws them in runs that share a program and blend
 * state. build must come before draw: it lays the UI out, appends each graphic's vertices to one
 * list, registers each stretch as a piece, then copies the pieces in their planned order. draw
 * uploads that copy once and makes one call per run. Sprites enter the atlas on first use, during
 * build. The same walk collects the full-width opaque quads from which the open rows are worked
 * out.
 */
#include "engine/render/ui_renderer.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/canvas_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// Positions are in pixels and are mapped to clip space, -1 to 1: on a screen 540 wide, x = 270
// gives 270 / 540 * 2 - 1 = 0, the middle. y is not flipped, so 0 is the bottom edge.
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

// What a plain quad gives: the atlas's white patch times the colour, without the lookup.
const char* kUiPlainFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;
void main() { outColor = vColor; })";

}  // namespace

// Members are built in the order they are declared: fonts_ takes the atlas and the uniform lookups
// take the programs, so those must stay declared earlier. Both programs use the same vertex
// shader, so the attribute layout given to pass_ fits either. GL_TRUE scales the colour bytes from
// 0..255 to 0..1.
UiRenderer::UiRenderer(Resources& resources)
    : resources_(resources),
      fonts_(atlas_, resources),
      pass_(kUiVertex, kUiFragment, "ui", sizeof(UiVertex),
            {{2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, position)},
             {2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, uv)},
             {4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(UiVertex, rgba)}}),
      plainProgram_(gl::program(kUiVertex, kUiPlainFragment, "ui plain")),
      screenSize_(gl::GetUniformLocation(pass_.program(), "uScreen")),
      plainScreenSize_(gl::GetUniformLocation(plainProgram_, "uScreen")) {
    gl::UseProgram(pass_.program());
    gl::Uniform1i(gl::GetUniformLocation(pass_.program(), "uAtlas"), 0);
}

UiRenderer::~UiRenderer() { gl::DeleteProgram(plainProgram_); }

// Looks the sprite up in a cache, by picture address or by name, and fills the cache on a miss.
// Failures are stored too, as the white patch, so a missing file is searched for and warned about
// once, not every frame.
Rect UiRenderer::spriteUv(const Sprite& sprite) {
    if (sprite.picture) {
        if (auto it = pictures_.find(sprite.picture.get()); it != pictures_.end()) return it->second.second;
        const Picture& p = *sprite.picture;
        Rect uv = atlas_.whiteUv();
        int x = 0, y = 0;
        // RGBA needs four bytes a pixel, 8192 for 64x32. The size is checked before allocate, so a
        // picture with too little data takes no atlas space.
        if (p.width > 0 && p.height > 0 && p.rgba.size() >= static_cast<size_t>(p.width) * p.height * 4 &&
            atlas_.allocate(p.width, p.height, x, y)) {
            atlas_.put(x, y, p.width, p.height, p.rgba.data());
            uv = Atlas::uvOf(x, y, p.width, p.height);
        } else {
            log::warn("sprite picture does not fit the atlas: " + std::to_string(p.width) + "x" + std::to_string(p.height));
        }
        // Holding the shared pointer keeps the picture alive, so its address, which is the key,
        // cannot come to mean another picture.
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

// A plain opaque quad across the whole width: nothing drawn before it shows through it.
bool hidesRows(const Image& img, const Rect& screen, int width) {
    return img.color.a >= 1 && img.activeSprite().empty() && img.type == ImageType::Simple && screen.x <= 0 &&
           screen.xMax() >= static_cast<float>(width);
}

// What the bands leave open between those that reach the bottom and the top edge, each joined
// by those it touches.
gl::ScreenRows rowsBetween(const std::vector<Rect>& bands, int height) {
    // Bands may come in any order, so passes repeat until neither edge moves. With {100..150}
    // listed before {0..100}, the first pass lifts bottom to 100, the second to 150, and the third
    // changes nothing. A band over the full height makes bottom pass top, which ends the loop.
    float bottom = 0, top = static_cast<float>(height);
    for (bool grew = true; grew && bottom < top;) {
        grew = false;
        for (const Rect& r : bands) {
            if (r.y <= bottom && r.yMax() > bottom) bottom = r.yMax(), grew = true;
            if (r.yMax() >= top && r.y < top) top = r.y, grew = true;
        }
    }
    // Whole rows, a partly hidden one counted open.
    return {static_cast<int>(std::floor(bottom)), static_cast<int>(std::ceil(top))};
}

}  // namespace

void UiRenderer::build(World& world, int width, int height) {
    UiSystem& ui = world.system<UiSystem>();
    ui.layout();
    vertices_.clear();
    batches_.clear();
    bands_.clear();
    for (const UiDrawItem& item : ui.drawList()) {
        const Graphic* g = item.graphic;
        if (!g->isActiveAndEnabled()) continue;
        const size_t first = vertices_.size();
        if (const auto* img = dynamic_cast<const Image*>(g)) {
            // An invisible image (a touch area such as the joystick's) only catches pointers;
            // blending it would cost a software rasteriser most of a screen of pixels for nothing.
            if (img->color.a <= 0) continue;
            if (hidesRows(*img, item.screen, width)) bands_.push_back(item.screen);
            const Sprite& s = img->activeSprite();
            img->buildGeometry(item.screen, s.empty() ? atlas_.whiteUv() : spriteUv(s), img->color, vertices_);
            addPiece(first, !s.empty());
        } else if (const auto* text = dynamic_cast<const Text*>(g); text && item.screen.width > 0) {
            fonts_.build(*text, item.screen, static_cast<float>(text->fontSize) * item.pixelScale, vertices_);
            addPiece(first, true);
        } else if (const auto* mesh = dynamic_cast<const CanvasRenderer*>(g)) {
            mesh->buildGeometry(item.screen.center(), item.pixelScale, atlas_.whiteUv(), vertices_);
            addPiece(first, false);
        }
    }
    open_ = rowsBetween(bands_, height);
    batches_.plan();
    ordered_.clear();
    // The runs address vertices by their position in this copy, so it has to follow the planned
    // order exactly.
    for (uint32_t i : batches_.order()) {
        const UiBatches::Piece& p = batches_.pieces()[i];
        ordered_.insert(ordered_.end(), vertices_.begin() + p.first, vertices_.begin() + p.first + p.count);
    }
}

void UiRenderer::addPiece(size_t first, bool sampled) {
    // No vertices make no piece; the bounds below also need a first vertex to start from.
    if (first == vertices_.size()) return;
    Vec2 lo = vertices_[first].position, hi = lo;
    bool opaque = true;
    for (size_t i = first; i < vertices_.size(); ++i) {
        const UiVertex& v = vertices_[i];
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
        // Alpha is the top byte: 0x80ffffff gives 0x80, and one such vertex makes the whole piece
        // need blending.
        opaque = opaque && (v.rgba >> 24) == 0xff;
    }
    // A sampled piece is not marked Opaque even with full vertex alpha, since its texels may be
    // partly clear.
    const auto kind = sampled ? UiBatches::Kind::Textured : opaque ? UiBatches::Kind::Opaque : UiBatches::Kind::Plain;
    batches_.add(static_cast<uint32_t>(first), static_cast<uint32_t>(vertices_.size() - first), kind,
                 {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
}

int UiRenderer::draw(int width, int height) {
    if (ordered_.empty()) return 0;
    gl::Disable(GL_DEPTH_TEST);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    // Uniforms belong to a program, so each of the two is given the screen size.
    gl::UseProgram(plainProgram_);
    gl::Uniform2f(plainScreenSize_, w, h);
    gl::UseProgram(pass_.program());
    gl::Uniform2f(screenSize_, w, h);
    atlas_.bind();
    pass_.upload(ordered_.data(), ordered_.size());
    for (const UiBatches::Run& run : batches_.runs()) {
        const bool sampled = run.kind == UiBatches::Kind::Textured;
        gl::UseProgram(sampled ? pass_.program() : plainProgram_);
        // At alpha 1 blending would give the source colour anyway; without it the frame buffer
        // need not be read.
        if (run.kind == UiBatches::Kind::Opaque)
            gl::Disable(GL_BLEND);
        else
            gl::Enable(GL_BLEND);
        pass_.drawPart(run.first, run.count);
    }
    return static_cast<int>(batches_.runs().size());
}

}  // namespace engine
