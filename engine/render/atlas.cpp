/*
 * Keeps the texture's pixels in memory and packs blocks into them from left to right, in rows that
 * follow one another down the image. A block is reserved with allocate and filled with put, and
 * its pixels reach GL at the next bind, which sends the span of rows touched since the last one.
 * The constructor and destructor call GL, so a context must be current for both.
 */
#include "engine/render/atlas.h"

#include <algorithm>
#include <cstring>

#include "engine/render/gl_pass.h"

namespace engine {

Atlas::Atlas() : pixels_(static_cast<size_t>(kSize) * kSize * 4, 0) {
    texture_ = gl::texture(kSize, kSize, nullptr, false);
    int x = 0, y = 0;
    allocate(4, 4, x, y);
    std::vector<uint8_t> white(4 * 4 * 4, 255);
    put(x, y, 4, 4, white.data());
    // The middle of the patch, so that filtering never reaches its edge.
    white_ = {(x + 2.f) / kSize, (y + 2.f) / kSize, 0, 0};
}

Atlas::~Atlas() { gl::DeleteTextures(1, &texture_); }

bool Atlas::allocate(int w, int h, int& x, int& y) {
    constexpr int kPad = 2;  // keeps neighbours out of filtered samples
    if (w + kPad > kSize || h + kPad > kSize) return false;
    if (shelfX_ + w + kPad > kSize) {
        // The new shelf starts below the tallest block of the old one, whose height already
        // includes the padding.
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + kPad > kSize) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kPad;
    shelfHeight_ = std::max(shelfHeight_, h + kPad);
    return true;
}

void Atlas::put(int x, int y, int w, int h, const uint8_t* rgba) {
    for (int row = 0; row < h; ++row)
        std::memcpy(&pixels_[(static_cast<size_t>(y + row) * kSize + x) * 4], rgba + static_cast<size_t>(row) * w * 4,
                    static_cast<size_t>(w) * 4);
    dirtyMinY_ = std::min(dirtyMinY_, y);
    dirtyMaxY_ = std::max(dirtyMaxY_, y + h);
}

Rect Atlas::uvOf(int x, int y, int w, int h) {
    const float s = 1.f / kSize;
    // Rows are stored top first, so the picture's bottom is at y + h and the height is negative. A
    // block at y = 0 with h = 1024 starts at v = 0.5 and runs back to 0.
    return {x * s, (y + h) * s, w * s, -h * s};
}

void Atlas::bind() {
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, texture_);
    if (dirtyMaxY_ > dirtyMinY_) {
        // Whole rows, so one call sends them.
        gl::PixelStorei(GL_UNPACK_ALIGNMENT, 4);
        gl::TexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyMinY_, kSize, dirtyMaxY_ - dirtyMinY_, GL_RGBA, GL_UNSIGNED_BYTE,
                          &pixels_[static_cast<size_t>(dirtyMinY_) * kSize * 4]);
        // Minimum above maximum marks an empty span, so a bind with no put before it uploads
        // nothing.
        dirtyMinY_ = kSize;
        dirtyMaxY_ = 0;
    }
}

}  // namespace engine
