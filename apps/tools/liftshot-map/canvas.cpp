/*
 * Draws flat shapes and text into an RGBA pixel buffer and saves it as PNG. Rectangles and
 * outlines become convex polygons, and polygons and circles share one fill that tests pixel
 * centres. Text goes through stb_truetype, whose glyph coverage softens the edges. Shapes and
 * glyphs alike end in blend, which drops pixels outside the canvas, so callers may draw across its
 * borders.
 */
#include "apps/tools/liftshot-map/canvas.h"

#include <stb_image_write.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace liftshot::tools {

Canvas::Canvas(int width, int height, Rgba background)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4) {
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = background.r;
        pixels_[i + 1] = background.g;
        pixels_[i + 2] = background.b;
        pixels_[i + 3] = background.a;
    }
}

Rgba Canvas::at(int x, int y) const {
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Moves each channel towards the colour by coverage times the colour's alpha: 100 under an opaque
// 200 at coverage 0.25 becomes 125. The pixel's own alpha moves towards 255 by the same share.
void Canvas::blend(int x, int y, Rgba color, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float a = coverage * color.a / 255.f;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    for (int c = 0; c < 3; ++c) {
        uint8_t source = c == 0 ? color.r : c == 1 ? color.g : color.b;
        p[c] = static_cast<uint8_t>(std::lround(p[c] + (source - p[c]) * a));
    }
    p[3] = static_cast<uint8_t>(std::lround(p[3] + (255 - p[3]) * a));
}

// The box only limits the search and `inside` decides. For x from 2.2 to 4.6 it visits columns 2
// to 5, and a rectangle keeps 2, 3 and 4, as the centre 5.5 lies outside. Coverage is 1, so shape
// edges are not smoothed.
template <class Inside>
void Canvas::fillWhere(float x0, float y0, float x1, float y1, Rgba color, Inside inside) {
    int left = std::max(0, static_cast<int>(std::floor(x0))), right = std::min(width_ - 1, static_cast<int>(std::ceil(x1)));
    int top = std::max(0, static_cast<int>(std::floor(y0))), bottom = std::min(height_ - 1, static_cast<int>(std::ceil(y1)));
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (inside(Point{x + 0.5f, y + 0.5f})) blend(x, y, color, 1);
}

// Corners may run in either direction but must form a convex shape. A pixel centre exactly on an
// edge gives a cross product of 0, which counts for neither side, so it is filled.
void Canvas::fillPolygon(std::span<const Point> corners, Rgba color) {
    if (corners.size() < 3) return;
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (Point p : corners) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    fillWhere(x0, y0, x1, y1, color, [&](Point p) {
        // Inside a convex polygon: on the same side of every edge.
        bool anyLeft = false, anyRight = false;
        for (size_t i = 0; i < corners.size(); ++i) {
            Point a = corners[i], b = corners[(i + 1) % corners.size()];
            float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
            anyLeft = anyLeft || cross < 0;
            anyRight = anyRight || cross > 0;
        }
        return !(anyLeft && anyRight);
    });
}

void Canvas::fillRect(float x0, float y0, float x1, float y1, Rgba color) {
    Point corners[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    fillPolygon(corners, color);
}

void Canvas::fillCircle(Point centre, float radius, Rgba color) {
    fillWhere(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius, color, [&](Point p) {
        float dx = p.x - centre.x, dy = p.y - centre.y;
        return dx * dx + dy * dy <= radius * radius;
    });
}

// Draws the outline inwards from the edges, so the shape does not grow by its thickness. The
// average of the corners tells which side is inwards.
void Canvas::strokePolygon(std::span<const Point> corners, float thickness, Rgba color) {
    Point centre;
    for (Point p : corners) centre = {centre.x + p.x / corners.size(), centre.y + p.y / corners.size()};
    for (size_t i = 0; i < corners.size(); ++i) {
        Point a = corners[i], b = corners[(i + 1) % corners.size()];
        // A band along the edge, `thickness` deep on the side of the centre.
        float dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
        // Repeated corners make an edge with no direction, and the division below would be by
        // zero.
        if (length == 0) continue;
        Point normal{-dy / length * thickness, dx / length * thickness};
        // The perpendicular's side depends on the order of the corners, so it is flipped if it
        // points away from the centre. For the edge (0,0) to (10,0), thickness 2 and centre (5,5),
        // the normal (0,2) gives 10 and stays.
        if (normal.x * (centre.x - a.x) + normal.y * (centre.y - a.y) < 0) normal = {-normal.x, -normal.y};
        Point band[] = {a, b, {b.x + normal.x, b.y + normal.y}, {a.x + normal.x, a.y + normal.y}};
        fillPolygon(band, color);
    }
}

bool Canvas::writePng(const std::string& file, std::string* why) const {
    if (stbi_write_png(file.c_str(), width_, height_, 4, pixels_.data(), width_ * 4) != 0) return true;
    if (why) *why = "cannot write " + file;
    return false;
}

namespace {

// The code points of UTF-8 text; a byte that starts no Latin-1 letter reads as '?'.
std::vector<int> codepoints(const std::string& text) {
    std::vector<int> out;
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out.push_back(c);
        } else if ((c & 0xe0) == 0xc0 && i + 1 < text.size()) {
            // Joins five bits of the lead byte with six of the next: C3 A9 gives 0xE9, é. The
            // increment of `i` consumes the second byte.
            out.push_back((c & 0x1f) << 6 | (static_cast<unsigned char>(text[++i]) & 0x3f));
        } else {
            // Longer sequences land here once per byte, so a three-byte character becomes three
            // question marks.
            out.push_back('?');
        }
    }
    return out;
}

}  // namespace

struct Font::Impl {
    // `info` keeps a pointer into these bytes, so they must stay in place and unchanged while the
    // font is in use.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};

    // Lays `text` out from `x`: calls each(code point, its pen position, scale); returns the end.
    template <class Each>
    float layOut(const std::string& text, float pixels, float x, Each&& each) const {
        float scale = stbtt_ScaleForPixelHeight(&info, pixels);
        std::vector<int> cps = codepoints(text);
        for (size_t i = 0; i < cps.size(); ++i) {
            each(cps[i], x, scale);
            int advance = 0, bearing = 0;
            stbtt_GetCodepointHMetrics(&info, cps[i], &advance, &bearing);
            x += advance * scale;
            // Kerning belongs to a pair of neighbours, so the last character adds none.
            if (i + 1 < cps.size()) x += stbtt_GetCodepointKernAdvance(&info, cps[i], cps[i + 1]) * scale;
        }
        return x;
    }
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

std::string Font::defaultFile() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

// Must have returned true before text is measured or drawn. A file that cannot be opened leaves
// `data` empty, which is tested before stb_truetype looks at the bytes.
bool Font::load(const std::string& file, std::string* why) {
    std::ifstream in(file, std::ios::binary);
    impl_->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const unsigned char* data = impl_->data.data();
    if (!impl_->data.empty() && stbtt_InitFont(&impl_->info, data, stbtt_GetFontOffsetForIndex(data, 0))) return true;
    if (why) *why = impl_->data.empty() ? "cannot read the font " + file : file + " is not a TrueType font";
    return false;
}

float Font::width(const std::string& text, float pixels) const {
    return impl_->layOut(text, pixels, 0, [](int, float, float) {});
}

void Font::draw(Canvas& canvas, float x, float baseline, const std::string& text, float pixels, Rgba color) const {
    impl_->layOut(text, pixels, x, [&](int cp, float pen, float scale) {
        int w = 0, h = 0, xoff = 0, yoff = 0;
        // The pen's fraction goes into the rasterised glyph and its whole part into `left`: a pen
        // at 10.25 shifts the glyph by 0.25 and places it from column 10. This keeps the spacing
        // even at small sizes.
        unsigned char* glyph = stbtt_GetCodepointBitmapSubpixel(&impl_->info, scale, scale, pen - std::floor(pen), 0,
                                                                cp, &w, &h, &xoff, &yoff);
        int left = static_cast<int>(std::floor(pen)) + xoff, top = static_cast<int>(std::lround(baseline)) + yoff;
        for (int gy = 0; gy < h; ++gy)
            for (int gx = 0; gx < w; ++gx)
                if (unsigned char coverage = glyph[gy * w + gx]) canvas.blend(left + gx, top + gy, color, coverage / 255.f);
        // stb_truetype allocates a bitmap for each glyph, and it has to be released here.
        stbtt_FreeBitmap(glyph, nullptr);
    });
}

// Centres vertically by the height of a capital H rather than by the text itself, so labels of one
// size share a baseline whatever their letters. With centre.y 50 and a cap height of 14 the
// baseline is 57.
void Font::drawCentred(Canvas& canvas, Point centre, const std::string& text, float pixels, Rgba color) const {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBox(&impl_->info, 'H', &x0, &y0, &x1, &y1);
    float capHeight = y1 * stbtt_ScaleForPixelHeight(&impl_->info, pixels);
    draw(canvas, centre.x - width(text, pixels) / 2, centre.y + capHeight / 2, text, pixels, color);
}

}  // namespace liftshot::tools
