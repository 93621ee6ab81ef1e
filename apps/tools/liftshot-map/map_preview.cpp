/*
 * Draws a map as a flat picture seen from above, with a title and a legend beside it. A map file
 * is parsed and imported into pieces with the kinds table, and the floor and the legend's texts
 * are measured to size the canvas before drawing starts. styleOf picks a look for a piece, and
 * PreviewPainter draws in two passes, areas first and marks on top; the legend goes through the
 * same two. The scale and origin in MapPreview must be set before the painter draws, since
 * positions are converted through them.
 */
#include "apps/tools/liftshot-map/map_preview.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "engine/core/content_error.h"
#include "engine/core/resources.h"
#include "game/level/map_text.h"

namespace liftshot::tools {
namespace {

constexpr float kMargin = 16, kTitleHeight = 44, kLegendRow = 22, kLegendGap = 24;
constexpr Rgba kBackground{250, 250, 247}, kInk{30, 30, 36}, kWhite{255, 255, 255};

// How a piece is drawn. Rect covers its cells (merged) or its size option; the marks are
// centred on its position, `extent` cells across.
struct Style {
    enum class Shape { Rect, Outline, Circle, Diamond, Bar };
    Shape shape;
    Rgba color;
    float extent = 0.8f;
};

using Shape = Style::Shape;

// By kind name first (or a kind it is "like"), then by the catalogue's word, then by group.
const std::map<std::string, Style, std::less<>> kKindStyles = {
    {"floor", {Shape::Rect, {216, 210, 196}}},       {"wall", {Shape::Rect, {72, 74, 84}}},
    {"block", {Shape::Rect, {156, 108, 62}}},        {"prop", {Shape::Rect, {190, 150, 100}}},
    {"door", {Shape::Bar, {90, 150, 220}, 1.f}},     {"lock", {Shape::Bar, {226, 176, 36}, 1.f}},
    {"elevator", {Shape::Rect, {70, 110, 190}}},     {"player", {Shape::Circle, {24, 168, 220}, 0.9f}},
    {"spawn", {Shape::Diamond, {150, 90, 200}, 0.8f}}, {"money", {Shape::Circle, {240, 200, 40}, 0.5f}},
};
const std::map<std::string, Style, std::less<>> kWordStyles = {
    {"boss", {Shape::Circle, {130, 20, 70}, 1.6f}},
};
const std::map<std::string, Style, std::less<>> kGroupStyles = {
    {"Enemies", {Shape::Circle, {204, 40, 52}, 0.75f}}, {"Traps", {Shape::Diamond, {236, 112, 28}, 0.9f}},
    {"Items", {Shape::Circle, {52, 164, 84}, 0.6f}},    {"Doors", {Shape::Bar, {90, 150, 220}, 1.f}},
};
constexpr Style kTriggerStyle{Shape::Outline, {30, 150, 160}};
constexpr Style kOtherStyle{Shape::Circle, {120, 120, 120}, 0.6f};

// The first match wins, so the order matters. A kind named "wall" stays a filled rectangle even
// when the piece has a size, because names are tried before the size.
Style styleOf(const MapPiece& piece) {
    const MapKind& k = *piece.kind;
    if (auto it = kKindStyles.find(k.name); it != kKindStyles.end()) return it->second;
    for (const std::string& base : k.bases)
        if (auto it = kKindStyles.find(base); it != kKindStyles.end()) return it->second;
    if (k.category)
        if (auto it = kWordStyles.find(k.category->word); it != kWordStyles.end()) return it->second;
    // Tested before the group: a sized piece of the group "Traps" with no style by name, base or
    // word becomes an outline, not a diamond.
    if (piece.size) return kTriggerStyle;  // an area with a size and no look of its own: a trigger
    if (auto it = kGroupStyles.find(k.group); it != kGroupStyles.end()) return it->second;
    return kOtherStyle;
}

// The character written in a piece's mark.
std::string labelOf(const MapPiece& piece) {
    // The piece's own character goes before its kind's, and a zero character means there is none;
    // the last resort is the first letter of the node name.
    char c = piece.symbol ? piece.symbol : piece.kind->symbol ? piece.kind->symbol : piece.kind->nodeName[0];
    return std::string(1, c);
}

bool isArea(Shape shape) { return shape == Shape::Rect || shape == Shape::Outline; }

// The corners of a piece's area on the ground, turned by its rotation about y.
std::vector<engine::Vec3> areaCorners(const MapPiece& piece) {
    // A size option replaces the merged width and depth, and the scale applies to either.
    float w = piece.size ? piece.size->x : piece.width, d = piece.size ? piece.size->z : piece.depth;
    w *= piece.scale.x;
    d *= piece.scale.z;
    float angle = piece.rotation.y * 3.14159265f / 180;
    float c = std::cos(angle), s = std::sin(angle);
    std::vector<engine::Vec3> corners;
    // The corners go round the rectangle in order, which keeps the polygon convex. With w 4, d 2
    // and a turn of 90 degrees, the corner (2, 1) lands at (1, -2), so the piece measures 2 along
    // x and 4 along z.
    for (auto [u, v] : {std::pair{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}}) {
        float x = u * w / 2, z = v * d / 2;
        corners.push_back(piece.position + engine::Vec3{x * c + z * s, 0, -x * s + z * c});
    }
    return corners;
}

// Draws pieces through the preview's scale and origin. It keeps references to the preview and the
// font, so both must outlive it; `cell` is in metres.
class PreviewPainter {
public:
    PreviewPainter(MapPreview& preview, const Font& font, float cell) : p_(preview), font_(font), cell_(cell) {}

    void area(const MapPiece& piece, const Style& style) {
        std::vector<Point> corners;
        for (engine::Vec3 c : areaCorners(piece)) corners.push_back(p_.pixelOf(c));
        if (style.shape == Shape::Rect) {
            p_.canvas.fillPolygon(corners, style.color);
        } else {
            Rgba wash = style.color;
            wash.a = 48;
            p_.canvas.fillPolygon(corners, wash);
            p_.canvas.strokePolygon(corners, 2, style.color);
        }
    }

    // A piece's mark on the map: `extent` cells across.
    void mark(const MapPiece& piece, const Style& style) {
        // With cells of 2 m at 14 pixels a metre a cell is 28 pixels, and an extent of 0.9 gives a
        // radius of 12.6.
        float cellPixels = cell_ * p_.pixelsPerMetre;
        mark(p_.pixelOf(piece.position), style, style.extent * cellPixels / 2, cellPixels, labelOf(piece));
    }

    // A mark of radius `r` centred on `centre`, with `label` in it (in a cell `cellPixels` across).
    void mark(Point centre, const Style& style, float r, float cellPixels, const std::string& label) {
        Canvas& canvas = p_.canvas;
        switch (style.shape) {
            case Shape::Circle: canvas.fillCircle(centre, r, style.color); break;
            case Shape::Diamond: {
                Point corners[] = {{centre.x, centre.y - r}, {centre.x + r, centre.y}, {centre.x, centre.y + r},
                                   {centre.x - r, centre.y}};
                canvas.fillPolygon(corners, style.color);
                break;
            }
            case Shape::Bar: canvas.fillRect(centre.x - r, centre.y - r * 0.35f, centre.x + r, centre.y + r * 0.35f, style.color); break;
            // Rect and Outline come here just for legend swatches; on the map drawMapPreview sends
            // them to area().
            case Shape::Rect: canvas.fillRect(centre.x - r, centre.y - r, centre.x + r, centre.y + r, style.color); break;
            case Shape::Outline: {
                Point corners[] = {{centre.x - r, centre.y - r}, {centre.x + r, centre.y - r},
                                   {centre.x + r, centre.y + r}, {centre.x - r, centre.y + r}};
                canvas.strokePolygon(corners, 2, style.color);
                break;
            }
        }
        // The letter is held to both the cell and the mark. In a cell of 28 pixels a radius of 7
        // gives 9.8 from the mark, while a radius of 22.4 is held to 16.8 by the cell.
        float letter = std::min(0.6f * cellPixels, 1.4f * r);
        if (!label.empty() && style.shape != Shape::Outline && style.shape != Shape::Bar)
            font_.drawCentred(canvas, centre, label, letter, kWhite);
    }

private:
    MapPreview& p_;
    const Font& font_;
    float cell_;
};

// `first` points into the map's pieces, so entries hold only while that list lives unchanged. It
// supplies the kind, the style and the rotation for the whole entry.
struct LegendEntry {
    const MapPiece* first;
    std::string label;
    int count = 0;
};

// One entry per kind and grid character, by group in the table's order, then first use.
std::vector<LegendEntry> legendOf(const MapImport& map, const std::vector<std::string>& groups) {
    std::vector<LegendEntry> entries;
    for (const MapPiece& piece : map.pieces) {
        if (piece.kind->name == "floor") continue;
        std::string label = labelOf(piece);
        // Kinds are compared by pointer, and one kind drawn with two characters gets two entries.
        auto it = std::find_if(entries.begin(), entries.end(),
                               [&](const LegendEntry& e) { return e.first->kind == piece.kind && e.label == label; });
        // The insertion may move the entries, so `it` is taken anew; the count starts at 0 because
        // the line below counts the first piece too.
        if (it == entries.end()) it = entries.insert(entries.end(), {&piece, label, 0});
        ++it->count;
    }
    // A group missing from `groups` ranks at groups.size() and so comes last; the stable sort
    // below keeps first use order within a group.
    auto rank = [&](const LegendEntry& e) { return std::find(groups.begin(), groups.end(), e.first->kind->group) - groups.begin(); };
    std::stable_sort(entries.begin(), entries.end(), [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
    return entries;
}

// Merged kinds (walls, crates) have no count: their cells join into pieces. Two entries of one
// kind (a roller and one turned round) say how they are turned.
std::string legendText(const LegendEntry& e, const std::vector<LegendEntry>& all) {
    const MapKind* kind = e.first->kind;
    bool counted = e.count > 1 && !kind->merge;
    bool twin = std::count_if(all.begin(), all.end(), [&](const LegendEntry& o) { return o.first->kind == kind; }) > 1;
    char turn[32] = "";
    if (twin && e.first->rotation.y != 0) std::snprintf(turn, sizeof turn, ", turned %g\u00b0", e.first->rotation.y);
    return kind->name + turn + (counted ? "  \u00d7" + std::to_string(e.count) : "");
}

}  // namespace

MapPreview drawMapPreview(const MapImport& map, const std::vector<std::string>& groups, const std::string& title,
                          const Font& font, float pixelsPerMetre) {
    // The extent of the floor, which lies under every cell of the grid.
    float minX = 0, maxX = 0, minZ = 0, maxZ = 0, cell = map.cell;
    // The first floor piece sets the bounds outright; started from 0, a floor from x = 10 to 20
    // would be stretched to reach 0. With no floor the bounds stay 0.
    bool first = true;
    for (const MapPiece& piece : map.pieces) {
        if (piece.kind->name != "floor") continue;
        float x0 = piece.position.x - piece.width / 2, x1 = piece.position.x + piece.width / 2;
        float z0 = piece.position.z - piece.depth / 2, z1 = piece.position.z + piece.depth / 2;
        minX = first ? x0 : std::min(minX, x0), maxX = first ? x1 : std::max(maxX, x1);
        minZ = first ? z0 : std::min(minZ, z0), maxZ = first ? z1 : std::max(maxZ, z1);
        first = false;
    }
    std::vector<LegendEntry> legend = legendOf(map, groups);
    float legendWidth = 0;
    // Measured at 14 pixels, the size the rows are drawn at below; both must change together.
    for (const LegendEntry& e : legend) legendWidth = std::max(legendWidth, font.width(legendText(e, legend), 14));
    legendWidth += kLegendRow + 8;
    float mapWidth = (maxX - minX) * pixelsPerMetre, mapHeight = (maxZ - minZ) * pixelsPerMetre;
    float top = kMargin + kTitleHeight;
    float width = std::max(kMargin + mapWidth + kLegendGap + legendWidth, font.width(title, 18)) + kMargin;
    float height = top + std::max(mapHeight, (legend.size() + 1) * kLegendRow) + kMargin;

    MapPreview preview;
    preview.canvas = Canvas(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height)), kBackground);
    preview.pixelsPerMetre = pixelsPerMetre;
    // Puts the floor's left edge at the margin and its far edge at `top`. With minX -10, maxZ 5
    // and 14 pixels a metre the origin is (156, 130), and pixelOf maps x = -10, z = 5 to (16, 60).
    preview.origin = {kMargin - minX * pixelsPerMetre, top + maxZ * pixelsPerMetre};
    PreviewPainter painter(preview, font, cell);

    // Areas first (floor, walls, crates, props, triggers), the marks over them.
    for (const MapPiece& piece : map.pieces)
        if (Style style = styleOf(piece); isArea(style.shape)) painter.area(piece, style);
    // A separate pass, so that an area later in the list cannot cover a mark.
    for (const MapPiece& piece : map.pieces)
        if (Style style = styleOf(piece); !isArea(style.shape)) painter.mark(piece, style);

    Canvas& canvas = preview.canvas;
    font.draw(canvas, kMargin, kMargin + 18, title, 18, kInk);
    char size[64];
    std::snprintf(size, sizeof size, "%g x %g m, cells of %g m", maxX - minX, maxZ - minZ, cell);
    font.draw(canvas, kMargin, kMargin + 36, size, 12, {100, 100, 110});

    float x = kMargin + mapWidth + kLegendGap, y = top;
    font.draw(canvas, x, y + 14, "legend", 14, kInk);
    for (const LegendEntry& e : legend) {
        // Stepping before drawing leaves the first row for the heading. The swatch has radius 8 in
        // a row of 22, which leaves 6 pixels between neighbours.
        y += kLegendRow;
        // Every swatch the same size; an area shows as a square of its colour.
        painter.mark({x + kLegendRow / 2 - 2, y + 9}, styleOf(*e.first), (kLegendRow - 6) / 2, kLegendRow, e.label);
        font.draw(canvas, x + kLegendRow + 4, y + 14, legendText(e, legend), 14, kInk);
    }
    return preview;
}

std::optional<MapPreview> previewMapFile(const std::string& contentDir, const std::string& file, const Font& font,
                                         float pixelsPerMetre, std::string* why) {
    // Faults that arrive as exceptions from reading, parsing and importing end in `why`; the
    // missing table is thrown too, to leave by the same way.
    try {
        engine::Resources resources(contentDir);
        std::string table = resources.findFile("Maps/kinds", {".json"});
        if (table.empty()) throw engine::ContentError(file, "", "no kinds table Maps/kinds.json in " + contentDir);
        MapKinds kinds = MapKinds::load(table);
        MapText text = parseMapText(engine::Resources::readFile(file), file);
        std::string name = std::filesystem::path(file).stem().string();
        MapImport map = importMap(text, kinds, file, name);
        // The table's default comes first and the file's own setting overrides it; with several
        // the last one counts.
        std::string mode;
        for (const MapOptionSpec& o : kinds.mapOptions)
            if (o.name == "mode") mode = o.defaultValue.get<std::string>();
        for (const MapOption& o : text.settings)
            if (o.name == "mode") mode = o.value;
        return drawMapPreview(map, kinds.groups, mode.empty() ? name : name + "  \u00b7  " + mode, font, pixelsPerMetre);
    } catch (const std::exception& e) {
        *why = e.what();
        return std::nullopt;
    }
}

}  // namespace liftshot::tools
