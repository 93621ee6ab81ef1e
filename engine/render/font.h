#pragma once
// Fonts for UI texts, baked once into the atlas with stb_truetype at one size and scaled when
// drawn. A font name is looked up as "Fonts/<name>.ttf" in the content, then among the system's
// DejaVu and League Spartan fonts (TrueType or OpenType); a missing font is reported once and the default font stands in, or, with no
// font on the machine at all, plain boxes.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/atlas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_vertex.h"

namespace engine {

class Resources;
struct BakedFont;

class Fonts {
public:
    Fonts(Atlas& atlas, Resources& resources);
    ~Fonts();

    // Appends the triangles of a text laid out in `screen` at `pixelSize` pixels per em.
    void build(const Text& text, Rect screen, float pixelSize, std::vector<UiVertex>& out);
    // The file of the default font, or empty when the machine has none (the overlay uses it too).
    static std::string defaultFontFile();

private:
    const BakedFont* font(const std::string& name);
    std::unique_ptr<BakedFont> bake(const std::string& file);

    Atlas& atlas_;
    Resources& resources_;
    std::map<std::string, std::unique_ptr<BakedFont>, std::less<>> fonts_;  // null: missing
    std::map<std::string, const BakedFont*, std::less<>> fallbacks_;          // what stands in for a missing one
    struct Line {
        size_t begin, end;
        float width;
    };
    std::vector<Line> lines_;  // reused
};

}  // namespace engine
