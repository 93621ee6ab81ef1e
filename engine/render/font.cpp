/*
 * Turns UI text into coloured quads that draw from the shared atlas. A font is looked up by name,
 * baked once with stb_truetype into a block of the atlas and cached; a name that cannot be loaded
 * is remembered with the font that replaces it. The layout then splits the text into lines, places
 * them in the rectangle by alignment and adds a quad for each visible glyph, scaling the baked
 * metrics to the wanted size. Without any font, plain boxes from the white patch take the place of
 * glyphs.
 */
#include "engine/render/font.h"

#include <stb_truetype.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace engine {

namespace {

constexpr float kBakeSize = 48;   // pixels per em in the atlas
constexpr int kBakeWidth = 1024, kBakeHeight = 512;
constexpr int kAsciiFirst = 32, kAsciiCount = 95;    // space to tilde
constexpr int kLatinFirst = 160, kLatinCount = 96;   // Latin-1 letters and signs

// DejaVu for the texts, League Spartan (bold, geometric) for titles and numbers.
const char* const kSystemFontDirs[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/opentype/league-spartan",
                                       "/usr/share/fonts/TTF", "/usr/share/fonts/OTF", "/usr/local/share/fonts"};

// One code point from UTF-8 at `i`, which moves past it; bad bytes read as '?'.
uint32_t nextCodepoint(const std::string& s, size_t& i) {
    // The caller must make sure that i is inside the string.
    auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : c >= 0xc0 ? 1 : -1;
    if (extra < 0) return '?';
    // Keeps the payload bits of the lead byte. For the bytes C3 A9 the mask is 1F, which leaves 3,
    // and 3 << 6 | 29 (hex) gives 233, the letter é.
    uint32_t cp = c & (0x3f >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed, so the next call starts on it and a
        // newline after a cut-off character still counts.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xc0) != 0x80) return '?';
        cp = cp << 6 | (static_cast<unsigned char>(s[i++]) & 0x3f);
    }
    return cp;
}

}  // namespace

struct BakedFont {
    stbtt_packedchar chars[kAsciiCount + kLatinCount];
    int x = 0, y = 0;  // place of the glyph block in the atlas
    float ascent = 0, descent = 0, lineGap = 0;  // at the bake size

    // Latin-1 glyphs follow the ASCII ones in the array, so 233 is at 95 + 233 - 160 = 168. Any
    // other code point gets the question mark, so the result is never null.
    const stbtt_packedchar* glyph(uint32_t cp) const {
        if (cp >= kAsciiFirst && cp < kAsciiFirst + kAsciiCount) return &chars[cp - kAsciiFirst];
        if (cp >= kLatinFirst && cp < kLatinFirst + kLatinCount) return &chars[kAsciiCount + cp - kLatinFirst];
        return &chars['?' - kAsciiFirst];
    }
};

Fonts::Fonts(Atlas& atlas, Resources& resources) : atlas_(atlas), resources_(resources) {}
// Defined here because destroying the cached fonts needs the full type of BakedFont.
Fonts::~Fonts() = default;

std::string Fonts::defaultFontFile() {
    for (const char* dir : kSystemFontDirs) {
        auto f = std::filesystem::path(dir) / "DejaVuSans.ttf";
        if (std::filesystem::exists(f)) return f.string();
    }
    return {};
}

// Returns null when the file is missing or empty, is not a font, or finds no room. The file's
// bytes must outlive info, since stb_truetype keeps a pointer to them instead of a copy.
std::unique_ptr<BakedFont> Fonts::bake(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (data.empty()) return nullptr;
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) return nullptr;

    auto f = std::make_unique<BakedFont>();
    std::vector<unsigned char> alpha(static_cast<size_t>(kBakeWidth) * kBakeHeight, 0);
    stbtt_pack_context pc;
    if (!stbtt_PackBegin(&pc, alpha.data(), kBakeWidth, kBakeHeight, 0, 1, nullptr)) return nullptr;
    stbtt_PackSetOversampling(&pc, 1, 1);
    stbtt_pack_range ranges[2] = {};
    ranges[0] = {kBakeSize, kAsciiFirst, nullptr, kAsciiCount, f->chars, 0, 0};
    ranges[1] = {kBakeSize, kLatinFirst, nullptr, kLatinCount, f->chars + kAsciiCount, 0, 0};
    bool packed = stbtt_PackFontRanges(&pc, data.data(), 0, ranges, 2) != 0;
    stbtt_PackEnd(&pc);
    // The packer is closed before this test, so its memory is freed on failure too. Atlas space is
    // taken only once the glyphs have been packed.
    if (!packed || !atlas_.allocate(kBakeWidth, kBakeHeight, f->x, f->y)) return nullptr;

    std::vector<uint8_t> rgba(alpha.size() * 4);
    for (size_t i = 0; i < alpha.size(); ++i) {
        // White with the coverage in alpha, so that the text's colour can come from the vertices.
        rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 255;
        rgba[i * 4 + 3] = alpha[i];
    }
    atlas_.put(f->x, f->y, kBakeWidth, kBakeHeight, rgba.data());
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // The same scale the packer uses for a positive size, so the metrics match the glyphs: ascent
    // minus descent comes to 48.
    float scale = stbtt_ScaleForPixelHeight(&info, kBakeSize);
    f->ascent = static_cast<float>(ascent) * scale;
    f->descent = static_cast<float>(descent) * scale;
    f->lineGap = static_cast<float>(gap) * scale;
    return f;
}

const BakedFont* Fonts::font(const std::string& name) {
    // A name that failed has a null entry here, and its replacement is in fallbacks_, which is why
    // build looks there first.
    if (auto it = fonts_.find(name); it != fonts_.end()) return it->second.get();
    std::string file = resources_.findFile("Fonts/" + name, {".ttf", ".otf"});
    for (const char* dir : kSystemFontDirs)
        for (const char* extension : {".ttf", ".otf"}) {
            // The first hit wins: the game's resources before the system directories, and .ttf
            // before .otf within each of these.
            if (!file.empty()) break;
            auto f = std::filesystem::path(dir) / (name + extension);
            if (std::filesystem::exists(f)) file = f.string();
        }
    std::unique_ptr<BakedFont> baked = file.empty() ? nullptr : bake(file);
    const BakedFont* result = baked.get();
    if (!baked) {
        std::string fallback = defaultFontFile();
        log::warn("font not found: \"" + name + "\"" + (fallback.empty() ? ", drawing boxes" : ", drawing DejaVuSans"));
        // The name check stops the default font from calling itself without end when it cannot be
        // loaded. The result is then null, and boxes are drawn.
        if (name != "DejaVuSans" && !fallback.empty()) result = font("DejaVuSans");
        fonts_[name] = nullptr;
        fallbacks_[name] = result;
        return result;
    }
    fonts_[name] = std::move(baked);
    return result;
}

void Fonts::build(const Text& text, Rect screen, float pixelSize, std::vector<UiVertex>& out) {
    const RichText& rich = text.rich();
    const std::string& s = rich.plain;
    if (s.empty()) return;
    const BakedFont* f = nullptr;
    if (auto it = fallbacks_.find(text.font); it != fallbacks_.end()) f = it->second;
    else f = font(text.font);
    // Scales baked metrics to the wanted size: 24 pixels gives 0.5.
    const float k = pixelSize / kBakeSize;
    // descent is negative, below the baseline, so subtracting it adds to the height.
    const float lineHeight = (f ? f->ascent - f->descent + f->lineGap : kBakeSize * 1.2f) * k * text.lineSpacing;
    auto advance = [&](uint32_t cp) { return (f ? f->glyph(cp)->xadvance : kBakeSize * 0.6f) * k; };

    // Lines: at newlines, and at the last space before the rectangle's width runs out.
    lines_.clear();
    size_t lineStart = 0, lastSpace = std::string::npos;
    float width = 0, widthAtSpace = 0;
    for (size_t i = 0; i < s.size();) {
        size_t at = i;
        uint32_t cp = nextCodepoint(s, i);
        if (cp == '\n') {
            lines_.push_back({lineStart, at, width});
            lineStart = i;
            width = 0;
            lastSpace = std::string::npos;
            continue;
        }
        float a = advance(cp);
        if (cp == ' ') {
            lastSpace = at;
            widthAtSpace = width;
        }
        // A space at the very start of a line is no place to break, as it would leave an empty
        // line. A word with no such space before it runs past the edge.
        if (width + a > screen.width && lastSpace != std::string::npos && lastSpace > lineStart) {
            lines_.push_back({lineStart, lastSpace, widthAtSpace});
            lineStart = lastSpace + 1;
            // Goes back to measure the broken word again on the new line, with the space dropped.
            // With characters 10 wide and a width of 40, "aa bb" overflows at the last b; the
            // first line is "aa", 20 wide, and reading resumes at index 3.
            i = lineStart;
            width = 0;
            lastSpace = std::string::npos;
            continue;
        }
        width += a;
    }
    // The rest is added even when empty, so a newline at the end of the text still adds a line to
    // the block's height.
    lines_.push_back({lineStart, s.size(), width});

    // The alignment counts through a grid of three columns, row by row: 5 gives column 2 and row
    // 1, the right side at middle height.
    const int column = static_cast<int>(text.alignment) % 3, row = static_cast<int>(text.alignment) / 3;
    const float blockHeight = lineHeight * static_cast<float>(lines_.size());
    float top = row == 0 ? screen.yMax() : row == 1 ? screen.center().y + blockHeight / 2 : screen.y + blockHeight;
    const float ascent = f ? f->ascent * k : pixelSize * 0.8f;
    // Not reset for each line, because byte offsets only rise from one line to the next and the
    // runs are passed in the same order.
    size_t run = 0;
    for (size_t li = 0; li < lines_.size(); ++li) {
        const Line& line = lines_[li];
        float x = column == 0 ? screen.x : column == 1 ? screen.center().x - line.width / 2 : screen.xMax() - line.width;
        float baseline = top - ascent - lineHeight * static_cast<float>(li);
        for (size_t i = line.begin; i < line.end;) {
            size_t at = i;
            uint32_t cp = nextCodepoint(s, i);
            while (run + 1 < rich.runs.size() && rich.runs[run].end <= at) ++run;
            Color c = rich.runs.empty() ? text.color : rich.runs[run].color;
            const uint32_t rgba = packColor(c);
            if (!f) {
                if (cp != ' ') appendQuad(out, {x, baseline, pixelSize * 0.5f, pixelSize * 0.7f}, atlas_.whiteUv(), rgba);
                x += advance(cp);
                continue;
            }
            const stbtt_packedchar* g = f->glyph(cp);
            // A glyph without width, such as a space, adds no quad but still moves x on.
            if (g->x1 > g->x0) {
                // The baked offsets grow downwards from the baseline while the screen's y grows
                // upwards, so the quad's bottom comes from yoff2. With yoff = -30, yoff2 = 2 and k
                // = 0.5, it starts 1 below the baseline and is 16 high.
                Rect quad{x + g->xoff * k, baseline - g->yoff2 * k, (g->xoff2 - g->xoff) * k, (g->yoff2 - g->yoff) * k};
                appendQuad(out, quad, Atlas::uvOf(f->x + g->x0, f->y + g->y0, g->x1 - g->x0, g->y1 - g->y0), rgba);
            }
            x += g->xadvance * k;
        }
    }
}

}  // namespace engine
