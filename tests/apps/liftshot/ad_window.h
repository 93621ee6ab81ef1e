#pragma once
// What the ad window tests share: their start (the test network's profile and the settings that
// name it in the data folder, the in-memory store, a 540 x 960 window, the content types) and
// one pixel of a screenshot, to check what was drawn where.
#include <stb_image.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "apps/common/register_types.h"
#include "engine/render/window.h"
#include "engine/storage/store.h"

namespace windowtest {

// Null, with the reason in `why`, when no window opens.
inline std::unique_ptr<engine::Window> openAdWindow(const std::filesystem::path& data, const std::string& profileJson,
                                                    std::string& why) {
    std::filesystem::create_directories(data);
    std::ofstream(data / "profile.json") << profileJson;
    std::ofstream(data / "settings.json") << R"({"adTestProfile": "profile.json"})";
    engine::Store::instance().openInMemory();
    auto window = engine::Window::open({540, 960, false, "Liftshot"}, why);
    if (window) apps::registerAllTypes();
    return window;
}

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
