#pragma once
// One RGBA texture that holds every UI picture: a white patch for plain quads, the glyphs of
// each font, and the sprites, packed in shelves as they are first needed, so the whole UI draws
// from one texture in one call.
#include <cstdint>
#include <vector>

#include "engine/math/rect.h"
#include "engine/render/gl.h"

namespace engine {

class Atlas {
public:
    static constexpr int kSize = 2048;

    Atlas();
    ~Atlas();
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;

    // Reserves a w x h block; false when the atlas is full.
    bool allocate(int w, int h, int& x, int& y);
    // Copies RGBA rows (top first) into a reserved block.
    void put(int x, int y, int w, int h, const uint8_t* rgba);
    // Texture coordinates of a block, bottom-left first, so that the picture stands upright.
    static Rect uvOf(int x, int y, int w, int h);
    Rect whiteUv() const { return white_; }

    // Sends changed pixels to GL and binds the texture to unit 0.
    void bind();

private:
    std::vector<uint8_t> pixels_;
    GLuint texture_ = 0;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    int dirtyMinY_ = kSize, dirtyMaxY_ = 0;
    Rect white_;
};

}  // namespace engine
