/*
 * Turns a parsed map text and a kinds table into the JSON node tree of a level. MapImporter reads
 * the settings and the grid, collects floor, grid objects and line objects in one list of
 * placements, checks the counts, and only then names the nodes and writes them out group by group.
 * Problems are thrown as ContentError with the place in the file. The registered ".map" importer
 * runs this for a file and then test-compiles the kinds it used.
 */
#include "game/level/map_import.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>

#include "engine/core/content_error.h"
#include "engine/core/template.h"
#include "game/level/vector_text.h"

using engine::Json;
using engine::Vec3;

namespace {

using Values = std::vector<std::pair<std::string, Json>>;

Json vectorJson(Vec3 v) { return Json::array({v.x, v.y, v.z}); }

// Replaces in place or appends, so an entry keeps its position and a repeated option ends with its
// last value. readSettings relies on this to keep "cell" in front.
void setValue(Values& values, const std::string& name, Json value) {
    for (auto& [n, v] : values)
        if (n == name) {
            v = std::move(value);
            return;
        }
    values.emplace_back(name, std::move(value));
}

// One thing to write into the template: a kind at a position, with the options it was given.
struct Placement {
    const MapKind* kind = nullptr;
    Vec3 position;
    float width = 0, depth = 0;
    // Also null for a symbol that comes straight from the kinds table; such a piece gets just the
    // kind's default options.
    const MapEntry* entry = nullptr;  // the line or legend entry; null for the floor
    MapPlace place;
    char symbol = 0;  // the grid character, for grid objects
};

// Serves one run: the placements, names and group paths pile up in its members, so a second run on
// the same object would add to the first.
class MapImporter {
public:
    MapImporter(const MapText& map, const MapKinds& kinds, const std::string& file)
        : map_(map), kinds_(kinds), file_(file) {}

    MapImport run(const std::string& rootName) {
        // The order of the steps matters: cell_ and the grid size are needed for every position,
        // line objects are tested against the grid, and the counts and node names need the
        // complete list of placements.
        Values mapValues = readSettings();
        cell_ = mapValues.front().second.get<float>();
        readGrid();
        placeFloor();
        placeGridObjects();
        placeLineObjects();
        checkCounts();
        Json root = buildRoot(rootName, mapValues);
        return {std::move(root), used_, cell_, pieces()};
    }

private:
    [[noreturn]] void fail(const MapPlace& place, const std::string& problem) const {
        throw engine::ContentError(file_, place.text(), problem);
    }

    static std::string known(const std::vector<MapOptionSpec>& defs, std::initializer_list<const char*> builtIn) {
        std::string out;
        for (const char* b : builtIn) out += (out.empty() ? "" : ", ") + std::string(b);
        for (const MapOptionSpec& s : defs) out += (out.empty() ? "" : ", ") + s.name;
        return out;
    }

    Json number(const MapOption& o) const {
        double v = 0;
        // from_chars does not accept a leading plus sign, so "+3" is read from the 3 on.
        const char* begin = o.value.data() + (!o.value.empty() && o.value.front() == '+' ? 1 : 0);
        auto [end, ec] = std::from_chars(begin, o.value.data() + o.value.size(), v);
        // An empty value gives an error code, "2m" stops before the end of the text, and "inf" or
        // "nan" parse but are not finite; each of these is refused.
        if (ec != std::errc() || end != o.value.data() + o.value.size() || !std::isfinite(v))
            fail(o.place, "option " + o.name + ": expected a number, got \"" + o.value + "\"");
        return v;
    }

    Json vector(const MapOption& o) const {
        auto v = parseVectorText(o.value);
        if (!v || !isFinite(*v)) fail(o.place, "option " + o.name + ": expected x,y,z, got \"" + o.value + "\"");
        return vectorJson(*v);
    }

    Json optionValue(const MapOptionSpec& def, const MapOption& o) const {
        switch (def.type) {
            case MapOptionSpec::Type::Number: return number(o);
            case MapOptionSpec::Type::Vector: return vector(o);
            case MapOptionSpec::Type::Bool:
                if (o.value != "true" && o.value != "false")
                    fail(o.place, "option " + o.name + ": expected true or false, got \"" + o.value + "\"");
                return o.value == "true";
            case MapOptionSpec::Type::Text:
                // An empty oneOf list means that the option takes free text.
                if (!def.oneOf.empty() && std::find(def.oneOf.begin(), def.oneOf.end(), o.value) == def.oneOf.end()) {
                    std::string choices;
                    for (const std::string& c : def.oneOf) choices += (choices.empty() ? "" : ", ") + c;
                    fail(o.place, "option " + o.name + ": \"" + o.value + "\" is not one of " + choices);
                }
                return o.value;
        }
        return nullptr;
    }

    static Values defaults(const std::vector<MapOptionSpec>& defs) {
        Values out;
        for (const MapOptionSpec& s : defs) out.emplace_back(s.name, s.defaultValue);
        return out;
    }

    Values readSettings() const {
        Values values = defaults(kinds_.mapOptions);
        // The cell size goes to the front because run reads it from there; the map options follow
        // with their defaults until a setting replaces them.
        values.insert(values.begin(), {"cell", kinds_.cell});
        for (const MapOption& o : map_.settings) {
            if (o.name == "cell") {
                Json v = number(o);
                // Written as a negated range test, so both limits are permitted.
                if (!(v.get<double>() >= kMapCellMin && v.get<double>() <= kMapCellMax))
                    fail(o.place, "option cell: a cell is " + mapCellRange() + ", got " + o.value);
                values.front().second = v;
                continue;
            }
            const MapOptionSpec* def = MapKinds::findOption(kinds_.mapOptions, o.name);
            if (!def) fail(o.place, "unknown map option \"" + o.name + "\" (one of: " + known(kinds_.mapOptions, {"cell"}) + ")");
            setValue(values, o.name, optionValue(*def, o));
        }
        return values;
    }

    const MapKind* kindOf(const MapEntry& e) const {
        const MapKind* k = kinds_.find(e.kind);
        if (!k) fail(e.kindPlace, "unknown kind \"" + e.kind + "\" (not in the kinds table " + kinds_.file + ")");
        return k;
    }

    void readGrid() {
        if (map_.grid.empty()) fail({}, "the map has no grid, so no floor");
        height_ = static_cast<int>(map_.grid.size());
        // The longest row sets the width. Shorter rows are not padded here; at() returns a space
        // for the cells they lack.
        for (const std::string& row : map_.grid) width_ = std::max(width_, static_cast<int>(row.size()));
        for (const MapLegendEntry& l : map_.legend) {  // also those the grid does not use
            Placement p;
            p.kind = kindOf(l.entry);
            p.entry = &l.entry;
            // Called just for its checks: it throws on an unknown or malformed option, and the
            // result is dropped.
            settingsOf(p);
        }
        bool anyFloor = false;
        for (int r = 0; r < height_; ++r)
            for (int c = 0; c < static_cast<int>(map_.grid[r].size()); ++c) {
                char ch = map_.grid[r][c];
                if (ch == ' ') continue;
                anyFloor = true;
                // The check covers every character that is not a space, so placeGridObjects can
                // later take a kind for each symbol without testing for null.
                if (ch != '.' && !symbolEntry(ch) && !kinds_.bySymbol(ch))
                    fail(cellPlace(c, r), std::string("'") + ch + "' is neither in the legend nor a symbol of the kinds table");
            }
        if (!anyFloor) fail({map_.gridLine, 0}, "the grid has no floor (every cell is a space)");
    }

    const MapLegendEntry* symbolEntry(char ch) const {
        for (const MapLegendEntry& l : map_.legend)
            if (l.symbol == ch) return &l;
        return nullptr;
    }

    MapPlace cellPlace(int c, int r) const { return {map_.gridLine + r, c + 1}; }
    char at(int c, int r) const {
        // Outside the grid counts as a space, so callers can ask about cells beyond a short row.
        if (r < 0 || r >= height_ || c < 0 || c >= static_cast<int>(map_.grid[r].size())) return ' ';
        return map_.grid[r][c];
    }

    Vec3 cellCentre(float c, float r) const {
        // The grid is centred on x = 0 and its bottom edge lies on z = 0, with the first row
        // farthest away. For 4 x 3 cells of size 2, the cell (0, 0) has its centre at x (0.5 - 2)
        // * 2 = -3 and z (3 - 0.5) * 2 = 5.
        return {(c + 0.5f - width_ / 2.f) * cell_, 0, (height_ - r - 0.5f) * cell_};
    }

    // The rectangle of cells that `inside` accepts, grown right and then down from (c, r), and
    // marked in `covered`.
    template <class Inside>
    void growRect(int c, int r, std::vector<std::vector<bool>>& covered, Inside inside, int& w, int& h) const {
        auto free = [&](int x, int y) { return inside(x, y) && !covered[y][x]; };
        // The start cell itself is not tested; callers pass one that is accepted and not yet
        // covered.
        w = 1;
        while (c + w < width_ && free(c + w, r)) ++w;
        h = 1;
        // A row is added only if it is free over the full width. For "###" above "#", the first
        // rectangle is 3 x 1 and the single cell below starts its own.
        for (bool full = true; full && r + h < height_; ) {
            for (int x = c; x < c + w && full; ++x) full = free(x, r + h);
            if (full) ++h;
        }
        for (int y = r; y < r + h; ++y)
            for (int x = c; x < c + w; ++x) covered[y][x] = true;
    }

    std::vector<std::vector<bool>> emptyCover() const {
        return std::vector<std::vector<bool>>(height_, std::vector<bool>(width_, false));
    }

    void add(Placement p) {
        // Tested before the append, so a map may hold exactly kMapMaxPieces pieces, the floor
        // rectangles included.
        if (placements_.size() == static_cast<size_t>(kMapMaxPieces))
            fail(p.place, "more than " + std::to_string(kMapMaxPieces) + " pieces in one map");
        // Keeps each kind once, in order of first use, so checkMapKinds tests it a single time.
        if (std::find(used_.begin(), used_.end(), p.kind) == used_.end()) used_.push_back(p.kind);
        placements_.push_back(p);
    }

    // A rectangle of w x h cells from (c, r).
    Placement rectPlacement(const MapKind* kind, int c, int r, int w, int h) const {
        Placement p;
        p.kind = kind;
        // The middle of the rectangle in cell coordinates, which may be a half: columns 1 to 4
        // give 1 + 3 / 2 = 2.5, and cellCentre turns this into 3 cells from the left edge.
        p.position = cellCentre(c + (w - 1) / 2.f, r + (h - 1) / 2.f);
        p.width = w * cell_;
        p.depth = h * cell_;
        p.place = cellPlace(c, r);
        return p;
    }

    void placeFloor() {
        const MapKind* floor = kinds_.find("floor");
        auto covered = emptyCover();
        for (int r = 0; r < height_; ++r)
            for (int c = 0; c < width_; ++c) {
                if (at(c, r) == ' ' || covered[r][c]) continue;
                int w, h;
                // An object's symbol counts as floor too, so there is ground beneath grid objects
                // and a rectangle can run on under them.
                growRect(c, r, covered, [&](int x, int y) { return at(x, y) != ' '; }, w, h);
                add(rectPlacement(floor, c, r, w, h));
            }
    }

    void placeGridObjects() {
        // A fresh cover, because placeFloor has already marked every floor cell in its own.
        auto covered = emptyCover();
        for (int r = 0; r < height_; ++r)
            for (int c = 0; c < width_; ++c) {
                char ch = at(c, r);
                if (ch == ' ' || ch == '.' || covered[r][c]) continue;
                const MapLegendEntry* legend = symbolEntry(ch);
                // The legend comes first, so a map can give a symbol of the kinds table another
                // meaning.
                const MapKind* kind = legend ? kindOf(legend->entry) : kinds_.bySymbol(ch);
                int w = 1, h = 1;
                // Neighbouring cells with the same symbol become one piece for a merging kind:
                // three in a row with cell size 2 give one piece 6 wide. Other kinds get a piece
                // per cell.
                if (kind->merge) growRect(c, r, covered, [&](int x, int y) { return at(x, y) == ch; }, w, h);
                Placement p = rectPlacement(kind, c, r, w, h);
                p.entry = legend ? &legend->entry : nullptr;
                p.symbol = ch;
                add(p);
            }
    }

    bool overFloor(Vec3 position) const {
        // The inverse of cellCentre; the height y plays no part. In a 4 x 3 grid of cell size 2, x
        // = -3 and z = 5 give 0.5 and 0.5, so cell (0, 0). On the bottom edge, z = 0 gives row 3,
        // which is already outside.
        float c = std::floor(position.x / cell_ + width_ / 2.f);
        float r = std::floor(height_ - position.z / cell_);
        // The range is compared as float before the conversion, so a far-off position does not
        // overflow the int.
        return c >= 0 && r >= 0 && c < width_ && r < height_ && at(static_cast<int>(c), static_cast<int>(r)) != ' ';
    }

    void placeLineObjects() {
        for (const MapEntry& e : map_.objects) {
            Placement p;
            p.kind = kindOf(e);
            p.position = *e.position;
            // A line object covers no grid rectangle, so its width and depth placeholders stand
            // for one cell.
            p.width = p.depth = cell_;
            p.entry = &e;
            p.place = e.place;
            if (!overFloor(p.position))
                fail(e.place, "\"" + e.kind + "\" at " + vectorToText(p.position) + " is not over the floor of the grid");
            add(p);
        }
    }

    void checkCounts() const {
        for (const MapKind& k : kinds_.kinds) {
            if (!k.unique && !k.required) continue;
            int count = 0;
            for (const Placement& p : placements_) {
                const auto& bases = p.kind->bases;
                // A piece counts for its own kind and for each kind among its bases, so two
                // different kinds that share a unique base are refused together.
                if (p.kind != &k && std::find(bases.begin(), bases.end(), k.name) == bases.end()) continue;
                // Stops at the second match, so the message points at the surplus piece and not at
                // the first one.
                if (++count == 2 && k.unique)
                    fail(p.place, "a second \"" + k.name + "\" (a map has one at most)");
            }
            if (k.required && count == 0) fail({}, "the map has no \"" + k.name + "\" (every map needs one)");
        }
    }

    // What a placement's options say: the values for the kind's placeholders, and the rotation
    // and scale when they are given.
    struct Settings {
        Values values;
        std::optional<Json> rotation, scale;
    };

    Settings settingsOf(const Placement& p) const {
        Settings out;
        out.values = defaults(p.kind->options);
        // The group paths are empty until nameNodes has run; the earlier calls from readGrid need
        // the option checks only.
        out.values.insert(out.values.end(), groupPaths_.begin(), groupPaths_.end());
        out.values.emplace_back("cell", cell_);
        out.values.emplace_back("width", p.width);
        out.values.emplace_back("depth", p.depth);
        if (!p.entry) return out;
        for (const MapOption& o : p.entry->options) {
            // rotation and scale are taken before the kind's own options and stay out of the
            // placeholder values, because buildNode writes them straight to the node.
            if (o.name == "rotation") out.rotation = vector(o);
            else if (o.name == "scale") out.scale = vector(o);
            else if (const MapOptionSpec* def = p.kind->option(o.name)) setValue(out.values, o.name, optionValue(*def, o));
            else
                fail(o.place, "\"" + p.kind->name + "\" has no option \"" + o.name + "\" (one of: " +
                                  known(p.kind->options, {"rotation", "scale"}) + ")");
        }
        return out;
    }

    Json buildNode(const Placement& p, const std::string& name) const {
        Settings settings = settingsOf(p);
        const MapKind& k = *p.kind;
        Json node = Json::object();
        if (!k.templatePath.empty()) node["template"] = k.templatePath;
        node["name"] = name;
        // The kind's offset is added only on output; the floor test in placeLineObjects uses the
        // position as the map gives it.
        node["position"] = vectorJson(p.position + k.offset);
        if (k.templatePath.empty()) {
            // A copy, because the placeholders are replaced in place and the kind's node serves
            // its other pieces too.
            Json body = k.node;
            substitutePlaceholders(body, settings.values);
            // The name and position set above take precedence over those in the kind's node.
            for (auto& [key, value] : body.items())
                if (key != "name" && key != "position") node[key] = value;
            if (k.category) {
                Json marker = {{"type", k.category->marker}, {std::string(k.category->markerField), k.categoryName}};
                node["components"].push_back(std::move(marker));
            }
        }
        // Written after the body, so a rotation or scale from the map replaces the one in the
        // kind's node.
        if (settings.rotation) node["rotation"] = *settings.rotation;
        if (settings.scale) node["scale"] = *settings.scale;
        return node;
    }

    static Vec3 vectorOf(const Json& v) { return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()}; }

    std::vector<MapPiece> pieces() const {
        std::vector<MapPiece> out;
        for (const Placement& p : placements_) {
            Settings settings = settingsOf(p);
            MapPiece piece{p.kind, p.position + p.kind->offset, p.width, p.depth};
            // piece.size is filled only for kinds with a "size" option, whose value must be an
            // array of three numbers for vectorOf.
            for (const auto& [name, value] : settings.values)
                if (name == "size" && p.kind->option("size")) piece.size = vectorOf(value);
            if (settings.rotation) piece.rotation = vectorOf(*settings.rotation);
            if (settings.scale) piece.scale = vectorOf(*settings.scale);
            piece.symbol = p.symbol;
            out.push_back(piece);
        }
        return out;
    }

    // Names each placed node within its group ("Wall", "Wall (1)", ...) and lists the paths of
    // every group's nodes for "{group <name>}".
    void nameNodes() {
        names_.resize(placements_.size());
        // Only kinds whose group is listed in the table get a name here and a node in buildRoot.
        for (const std::string& group : kinds_.groups) {
            std::map<std::string, int> seen;
            Json paths = Json::array();
            for (size_t i = 0; i < placements_.size(); ++i) {
                const MapKind& k = *placements_[i].kind;
                if (k.group != group) continue;
                // The count starts anew in each group. The first piece keeps the plain name, the
                // second gets " (1)", so the paths within the group stay distinct for one node
                // name.
                int n = seen[k.nodeName]++;
                names_[i] = n == 0 ? k.nodeName : k.nodeName + " (" + std::to_string(n) + ")";
                paths.push_back(group + "/" + names_[i]);
            }
            // A group without pieces is entered too, with an empty array, so its placeholder still
            // has a value.
            groupPaths_.emplace_back("group " + group, std::move(paths));
        }
    }

    Json buildRoot(const std::string& rootName, Values mapValues) {
        // Has to come first: the root and the nodes may both refer to the paths of groups,
        // including groups written later.
        nameNodes();
        mapValues.insert(mapValues.end(), groupPaths_.begin(), groupPaths_.end());
        Json root = kinds_.mapNode.is_object() ? kinds_.mapNode : Json::object();
        substitutePlaceholders(root, mapValues);
        root["name"] = rootName;
        Json& children = root["children"];
        // Children that the table's map node already has stay in front; the groups are appended
        // after them.
        if (children.is_null()) children = Json::array();
        for (const std::string& group : kinds_.groups) {
            Json g = {{"name", group}, {"children", Json::array()}};
            // Follows the placement order, as nameNodes does, so the nodes of a group and its path
            // list run in the same order.
            for (size_t i = 0; i < placements_.size(); ++i)
                if (placements_[i].kind->group == group) g["children"].push_back(buildNode(placements_[i], names_[i]));
            children.push_back(std::move(g));
        }
        return root;
    }

    const MapText& map_;
    const MapKinds& kinds_;
    const std::string& file_;
    float cell_ = 2;
    int width_ = 0, height_ = 0;
    std::vector<Placement> placements_;
    // Runs parallel to placements_: the same index means the same piece.
    std::vector<std::string> names_;  // of each placement's node
    Values groupPaths_;               // "group <name>" and the paths of its nodes
    std::vector<const MapKind*> used_;
};

}  // namespace

// The used kinds and the pieces in the result point into `kinds`, so the table must outlive them;
// the root holds its own data.
MapImport importMap(const MapText& map, const MapKinds& kinds, const std::string& file, const std::string& rootName) {
    return MapImporter(map, kinds, file).run(rootName);
}

void checkMapKinds(const std::vector<const MapKind*>& used, const MapKinds& kinds, engine::Resources& resources) {
    for (const MapKind* k : used) {
        std::string place = "kinds." + k->name;
        if (!k->templatePath.empty()) {
            if (!resources.load<engine::Template>(k->templatePath))
                throw engine::ContentError(kinds.file, place + ".template", "no template \"" + k->templatePath + "\"");
            continue;
        }
        Json node = k->node;
        // Stand in for what settingsOf supplies in a real map: default options, the table's cell
        // size for the three measures, and empty group lists. This lets the node be compiled
        // without a placement.
        Values values;
        for (const MapOptionSpec& o : k->options) values.emplace_back(o.name, o.defaultValue);
        for (const char* size : {"cell", "width", "depth"}) values.emplace_back(size, kinds.cell);
        for (const std::string& group : kinds.groups) values.emplace_back("group " + group, Json::array());
        substitutePlaceholders(node, values);
        try {
            // Compiled only to raise errors; the result is not kept.
            engine::Template::compile(node, kinds.file, resources, resources.layers());
        } catch (const engine::ContentError& e) {
            // An error located in another file already names its own place and passes unchanged.
            // One from the table gets the kind in front: the place "x" in the kind "wall" becomes
            // "kinds.wall.node.x".
            if (e.file() != kinds.file) throw;
            throw engine::ContentError(kinds.file, place + ".node" + (e.place().empty() ? "" : "." + e.place()), e.problem());
        }
    }
}

void registerMapImporter(engine::Resources& resources, std::string kindsPath) {
    resources.registerImporter(".map", [&resources, kindsPath](const std::string& text, const std::string& file) {
        std::string table = resources.findFile(kindsPath, {".json"});
        if (table.empty())
            throw engine::ContentError(file, "", "no kinds table \"" + kindsPath + ".json\" in the content folder");
        // Loaded again for each map, so the table is current at every import.
        MapKinds kinds = MapKinds::load(table);
        MapText map = parseMapText(text, file);
        // The root node takes the file name without folder and extension: "maps/m1.map" gives
        // "m1".
        MapImport imported = importMap(map, kinds, file, std::filesystem::path(file).stem().string());
        // Runs while `kinds` is still alive, since usedKinds points into it; only the root leaves
        // this function.
        checkMapKinds(imported.usedKinds, kinds, resources);
        return std::move(imported.root);
    });
}
