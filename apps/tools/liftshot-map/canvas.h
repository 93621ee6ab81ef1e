#pragma once
// A picture drawn in memory and written as PNG: filled convex polygons, circles and text, each
// pixel taken by whether its centre lies inside (text blends its glyphs' coverage).
// Coordinates are pixels, x to the right and y down.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace liftshot::tools {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

struct Point {
    float x = 0, y = 0;
};

class Font;

class Canvas {
public:
    Canvas(int width, int height, Rgba background);

    int width() const { return width_; }
    int height() const { return height_; }
    Rgba at(int x, int y) const;

    void fillPolygon(std::span<const Point> corners, Rgba color);  // convex, either winding
    void fillRect(float x0, float y0, float x1, float y1, Rgba color);
    void fillCircle(Point centre, float radius, Rgba color);
    // The edges of a convex polygon, `thickness` pixels wide, inside it.
    void strokePolygon(std::span<const Point> corners, float thickness, Rgba color);

    // Writes the picture; false with a reason when the file cannot be written.
    bool writePng(const std::string& file, std::string* why) const;

    void blend(int x, int y, Rgba color, float coverage);

private:
    template <class Inside>
    void fillWhere(float x0, float y0, float x1, float y1, Rgba color, Inside inside);

    int width_, height_;
    std::vector<uint8_t> pixels_;  // RGBA rows, top first
};

// A TrueType font drawn at any pixel size (stb_truetype).
class Font {
public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Reads the font file; false with a reason when it cannot be read or is not a font.
    bool load(const std::string& file, std::string* why);
    // DejaVuSans, the font of the game's texts, where Debian puts it.
    static std::string defaultFile();

    float width(const std::string& text, float pixels) const;
    // Draws `text` (ASCII and Latin-1 in UTF-8) with its baseline at `baseline`.
    void draw(Canvas& canvas, float x, float baseline, const std::string& text, float pixels, Rgba color) const;
    // Draws `text` centred on `centre` (horizontally and by its capital letters' height).
    void drawCentred(Canvas& canvas, Point centre, const std::string& text, float pixels, Rgba color) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace liftshot::tools
