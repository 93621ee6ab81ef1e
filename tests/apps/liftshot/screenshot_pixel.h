#pragma once
// One pixel of a screenshot, for window tests that check what was drawn where.
#include <stb_image.h>

#include <filesystem>

namespace windowtest {

struct Rgb {
    int r, g, b;
};

// The pixel at a fraction of the width and height of a PNG; -1s when it cannot be read.
inline Rgb pixel(const std::filesystem::path& png, float fx, float fy) {
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(png.string().c_str(), &w, &h, &n, 3);
    if (!px) return {-1, -1, -1};
    const unsigned char* p = px + (int(fy * float(h)) * w + int(fx * float(w))) * 3;
    Rgb c{p[0], p[1], p[2]};
    stbi_image_free(px);
    return c;
}

}  // namespace windowtest
