/*
 * Turns the JSON table of kinds into a MapKinds and fills placeholders into node JSON.
 * MapKinds::parse makes one TableReader, which reads the cell size, the groups, the map's node and
 * then each kind; the first fault throws and ends the read. A kind first passes through
 * resolvedSpec, which lays it over the kinds it is like, and only the merged result is checked.
 * Groups come before nodes because a node's placeholders may name them. substitutePlaceholders
 * shares the isPlaceholder test with that check, so both agree on which strings are placeholders.
 */
#include "game/level/map_kinds.h"

#include <algorithm>
#include <cctype>

#include "engine/core/content_error.h"
#include "game/level/map_text.h"

using engine::Json;

namespace {

// readKind refuses a key that is not listed here, so a new setting of a kind has to be added to
// this list as well as read there.
constexpr const char* kKindKeys[] = {"name", "symbol", "group", "merge", "unique", "required", "offset",
                                     "options", "template", "node", "like"};
// Names the importer fills in itself; options may not take them.
constexpr const char* kBuiltInNames[] = {"rotation", "scale", "cell", "width", "depth"};

// Only a whole string counts: "{size}" is a placeholder, "a {size}" is plain text, and "{}" is too
// short to hold a name.
bool isPlaceholder(const std::string& s) { return s.size() > 2 && s.front() == '{' && s.back() == '}'; }

class TableReader {
public:
    explicit TableReader(const std::string& file) : file_(file) {}

    MapKinds read(const Json& table) {
        MapKinds out;
        out.file = file_;
        expectObject(table, "");
        for (const auto& [key, value] : table.items()) {
            (void)value;
            if (key != "cell" && key != "groups" && key != "map" && key != "kinds")
                fail(key, "unknown key (the table has \"cell\", \"groups\", \"map\" and \"kinds\")");
        }
        // Without "cell" the default in MapKinds stays. Both limits themselves are allowed.
        if (table.contains("cell")) {
            if (!table["cell"].is_number() || !(table["cell"].get<double>() >= kMapCellMin && table["cell"].get<double>() <= kMapCellMax))
                fail("cell", "expected a size of " + mapCellRange());
            out.cell = table["cell"].get<float>();
        }
        if (!table.contains("groups") || !table["groups"].is_array() || table["groups"].empty())
            fail("groups", "expected a list of the map's group names");
        // Empty names are refused here, which lets readKind treat a missing group as an unknown
        // one.
        for (size_t i = 0; i < table["groups"].size(); ++i) {
            const Json& g = table["groups"][i];
            if (!g.is_string() || g.get<std::string>().empty()) fail("groups[" + std::to_string(i) + "]", "expected a name");
            out.groups.push_back(g.get<std::string>());
        }
        // Must be set before readMap and readKind: checkPlaceholders looks up "{group ...}" names
        // in this copy.
        groups_ = out.groups;
        readMap(out, table);
        if (!table.contains("kinds")) fail("kinds", "missing");
        const Json& kinds = table["kinds"];
        expectObject(kinds, "kinds");
        // Each kind gets the whole "kinds" object, so "like" may name a kind that comes later, and
        // also the table read so far, against which its symbol is compared.
        for (const auto& [name, def] : kinds.items()) out.kinds.push_back(readKind(out, kinds, name, def));
        // Looked up only after the loop, since adding kinds can move the vector's elements and
        // leave earlier pointers dangling.
        const MapKind* floor = out.find("floor");
        if (!floor) fail("kinds", "no kind \"floor\" (it is laid under every cell of a map)");
        if (!floor->templatePath.empty()) fail("kinds.floor", "the floor is joined across cells, so it needs a \"node\"");
        return out;
    }

private:
    // Does not return, so the code after a failed check may rely on what was checked, such as the
    // type a following get needs.
    [[noreturn]] void fail(const std::string& place, const std::string& problem) const {
        throw engine::ContentError(file_, place, problem);
    }

    void expectObject(const Json& j, const std::string& place) const {
        if (!j.is_object()) fail(place, "expected an object");
    }

    void readMap(MapKinds& out, const Json& table) {
        if (!table.contains("map")) return;
        const Json& map = table["map"];
        expectObject(map, "map");
        for (const auto& [key, value] : map.items()) {
            (void)value;
            if (key != "options" && key != "node") fail("map." + key, "unknown key (\"map\" has \"options\" and \"node\")");
        }
        if (map.contains("options")) out.mapOptions = readOptions(map["options"], "map.options");
        if (map.contains("node")) {
            out.mapNode = map["node"];
            expectObject(out.mapNode, "map.node");
            if (out.mapNode.contains("children")) {
                const Json& kids = out.mapNode["children"];
                if (!kids.is_array()) fail("map.node.children", "expected a list of nodes");
            }
            // The map's node covers no cells, so of the sizes only {cell} is offered here; {width}
            // and {depth} are refused unless they name an option, which readOptions rules out.
            checkPlaceholders(out.mapNode, out.mapOptions, "map.node", {"cell"});
        }
    }

    // Reads both forms of an option: a bare default, or an object with "default" and perhaps
    // "oneOf". The type is not written in the table but follows from the default.
    std::vector<MapOptionSpec> readOptions(const Json& options, const std::string& place) const {
        expectObject(options, place);
        std::vector<MapOptionSpec> out;
        for (const auto& [name, def] : options.items()) {
            std::string oplace = place + "." + name;
            if (std::find(std::begin(kBuiltInNames), std::end(kBuiltInNames), name) != std::end(kBuiltInNames))
                fail(oplace, "\"" + name + "\" is set by the importer and cannot be an option");
            MapOptionSpec o;
            o.name = name;
            // Points at the default inside the table in either form, so the checks below need not
            // know which form was used.
            const Json* value = &def;
            if (def.is_object()) {
                if (!def.contains("default")) fail(oplace, "an option object needs a \"default\"");
                value = &def["default"];
                if (def.contains("oneOf")) {
                    const Json& choices = def["oneOf"];
                    if (!choices.is_array() || choices.empty()) fail(oplace + ".oneOf", "expected a list of texts");
                    for (const Json& c : choices) {
                        if (!c.is_string()) fail(oplace + ".oneOf", "expected a list of texts");
                        o.oneOf.push_back(c.get<std::string>());
                    }
                }
            }
            o.defaultValue = *value;
            // The default decides the type: 2 gives Number, "Normal" gives Text and [1, 1, 1]
            // gives Vector, while [1, 1], null or an object is refused.
            if (value->is_boolean()) o.type = MapOptionSpec::Type::Bool;
            else if (value->is_number()) o.type = MapOptionSpec::Type::Number;
            else if (value->is_string()) o.type = MapOptionSpec::Type::Text;
            else if (value->is_array() && value->size() == 3 &&
                     std::all_of(value->begin(), value->end(), [](const Json& n) { return n.is_number(); }))
                o.type = MapOptionSpec::Type::Vector;
            else fail(oplace, "a default is a number, true or false, a text or [x, y, z]");
            // The type is tested first because the search below reads the default as a string.
            // With choices "Normal" and "Boss", a default of "Normal" passes and "Easy" fails.
            if (!o.oneOf.empty()) {
                if (o.type != MapOptionSpec::Type::Text) fail(oplace + ".oneOf", "only a text option has choices");
                if (std::find(o.oneOf.begin(), o.oneOf.end(), value->get<std::string>()) == o.oneOf.end())
                    fail(oplace + ".default", "the default is not one of the choices");
            }
            out.push_back(std::move(o));
        }
        return out;
    }

    // Every placeholder of a node must name an option or a value the importer gives.
    void checkPlaceholders(const Json& node, const std::vector<MapOptionSpec>& options, const std::string& place,
                           std::initializer_list<std::string_view> builtIn) const {
        // Walks the values of the node down to its strings; object keys are not looked at. The
        // place grows on the way, so a fault reads like map.node.components[0].gameMode.
        if (node.is_string()) {
            const std::string& s = node.get_ref<const std::string&>();
            if (!isPlaceholder(s)) return;
            std::string name = s.substr(1, s.size() - 2);
            if (MapKinds::findOption(options, name)) return;
            if (std::find(builtIn.begin(), builtIn.end(), name) != builtIn.end()) return;
            // "{group Spawns}" arrives as "group Spawns"; dropping the six characters of "group "
            // leaves "Spawns", which must be one of the table's groups.
            if (name.starts_with("group ") && std::find(groups_.begin(), groups_.end(), name.substr(6)) != groups_.end())
                return;
            fail(place, "\"" + s + "\" names no option of this kind");
        }
        if (node.is_array())
            for (size_t i = 0; i < node.size(); ++i) checkPlaceholders(node[i], options, place + "[" + std::to_string(i) + "]", builtIn);
        if (node.is_object())
            for (const auto& [key, value] : node.items()) checkPlaceholders(value, options, place + "." + key, builtIn);
    }

    // A kind's description with the kinds it is "like" applied under it. `chain` holds the kinds
    // already on the way, to refuse a circle.
    Json resolvedSpec(const Json& kinds, const Json& def, const std::string& place,
                      std::vector<std::string>& chain) const {
        // Works from the far end of the "like" chain back: the base is resolved first, then this
        // kind's own keys are laid over it. The result is a copy, so the table keeps its kinds as
        // written.
        expectObject(def, place);
        if (!def.contains("like")) return def;
        const Json& like = def["like"];
        if (!like.is_string() || !kinds.contains(like.get<std::string>()))
            fail(place + ".like", "expected the name of another kind");
        std::string base = like.get<std::string>();
        // Checked before going deeper, as a circle would otherwise recurse without end. If a is
        // like b and b is like a, the chain holds a, b when a comes up again, and the message
        // shows a -> b -> a.
        if (std::find(chain.begin(), chain.end(), base) != chain.end()) {
            std::string circle;
            for (const std::string& n : chain) circle += n + " -> ";
            fail("kinds." + chain.front() + ".like", "\"like\" goes round in a circle: " + circle + base);
        }
        // Added before the recursion, so the chain ends up as the kind itself followed by its
        // bases, nearest first. readKind takes its bases from that order.
        chain.push_back(base);
        Json merged = resolvedSpec(kinds, kinds[base], "kinds." + base, chain);
        // The base's own name, symbol and limits belong to it alone.
        for (const char* own : {"name", "symbol", "unique", "required"}) merged.erase(own);
        Json patch = def;
        patch.erase("like");
        // A JSON merge patch joins objects key by key, replaces arrays whole and removes a key
        // whose new value is null. So changing the option "size" keeps the base's other options,
        // while a new "components" list replaces the old one entirely.
        merged.merge_patch(patch);
        return merged;
    }

    // Builds one kind from its merged description. The checks see inherited keys too, so a fault
    // in a base can be reported under the kind that takes it over.
    MapKind readKind(const MapKinds& table, const Json& kinds, const std::string& name, const Json& raw) {
        std::string place = "kinds." + name;
        std::vector<std::string> chain{name};
        Json def = resolvedSpec(kinds, raw, place, chain);
        for (const auto& item : def.items()) {
            const std::string& key = item.key();
            if (std::find(std::begin(kKindKeys), std::end(kKindKeys), key) == std::end(kKindKeys))
                fail(place + "." + key, "unknown key of a kind");
        }
        MapKind k;
        k.name = name;
        // The chain starts with the kind itself, which is skipped. For a like b and b like c this
        // leaves b, c.
        k.bases.assign(chain.begin() + 1, chain.end());
        // A space marks a kind of the catalogue: "enemy Knife" splits at the first space into the
        // category word "enemy" and the name "Knife".
        size_t space = name.find(' ');
        if (space != std::string::npos) {
            k.category = findMapCategory(name.substr(0, space));
            k.categoryName = name.substr(space + 1);
            if (!k.category) fail(place, "\"" + name.substr(0, space) + "\" is not a category of the catalogue");
            auto names = k.category->names;
            // The first entry of a category's names is not accepted as a kind, although it is in
            // the list.
            if (k.categoryName == names[0] ||
                std::find_if(names.begin(), names.end(), [&](const char* n) { return k.categoryName == n; }) == names.end())
                fail(place, "\"" + k.categoryName + "\" is not a kind of " + std::string(k.category->word));
        } else if (name.empty() || findMapCategory(name)) {
            // A category word alone, such as "enemy", is refused because a map line would take the
            // next word as part of the kind. Refusing an empty name also keeps the access to the
            // first letter below valid.
            fail(place, "a kind of a category is written \"" + name + " <name>\"");
        }
        k.nodeName = k.category ? k.categoryName : name;
        // "wall" becomes "Wall"; a catalogue kind keeps its name's spelling. The cast to unsigned
        // char is needed because toupper is undefined for negative values other than EOF.
        if (!k.category) k.nodeName[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(k.nodeName[0])));
        auto text = [&](const char* key) -> std::string {
            if (!def.contains(key)) return {};
            if (!def[key].is_string()) fail(place + "." + key, "expected a text");
            return def[key].get<std::string>();
        };
        auto flag = [&](const char* key) {
            if (!def.contains(key)) return false;
            if (!def[key].is_boolean()) fail(place + "." + key, "expected true or false");
            return def[key].get<bool>();
        };
        if (def.contains("name")) k.nodeName = text("name");
        // A symbol written as an empty text still enters the check and is refused; only a missing
        // key means no symbol.
        if (std::string s = text("symbol"); !s.empty() || def.contains("symbol")) {
            // Characters 33 to 126 are the visible ASCII ones. The length is tested first, so s[0]
            // is read only when there is exactly one.
            if (s.size() != 1 || s[0] == ' ' || s[0] == '.' || static_cast<unsigned char>(s[0]) < 33 ||
                static_cast<unsigned char>(s[0]) > 126)
                fail(place + ".symbol", "expected one visible character other than '.'");
            k.symbol = s[0];
            // The table holds only the kinds read before this one, so a clash is reported at the
            // later of the two.
            if (const MapKind* other = table.bySymbol(k.symbol))
                fail(place + ".symbol", "'" + s + "' is already the symbol of \"" + other->name + "\"");
        }
        k.group = text("group");
        // A missing "group" gives an empty text, which matches no group and fails here too.
        if (std::find(table.groups.begin(), table.groups.end(), k.group) == table.groups.end())
            fail(place + ".group", "expected one of the table's groups");
        // The floor is joined even when its entry says "merge": false.
        k.merge = flag("merge") || name == "floor";
        k.unique = flag("unique");
        k.required = flag("required");
        if (def.contains("offset")) {
            const Json& o = def["offset"];
            if (!o.is_array() || o.size() != 3 || !std::all_of(o.begin(), o.end(), [](const Json& n) { return n.is_number(); }))
                fail(place + ".offset", "expected [x, y, z]");
            k.offset = {o[0].get<float>(), o[1].get<float>(), o[2].get<float>()};
        }
        if (def.contains("options")) k.options = readOptions(def["options"], place + ".options");
        bool hasTemplate = def.contains("template"), hasNode = def.contains("node");
        // Equal flags mean both or neither. A kind like one with a "node" that wants a "template"
        // instead must write "node": null, so that the merge drops the inherited node.
        if (hasTemplate == hasNode) fail(place, "a kind has either a \"template\" or a \"node\"");
        if (hasTemplate) {
            k.templatePath = text("template");
            if (k.templatePath.empty()) fail(place + ".template", "expected a template path");
            // Inherited options count as well, since they are already merged in.
            if (!k.options.empty())
                fail(place + ".options", "a copied template keeps its own values, so its kind has no options");
            if (k.merge) fail(place + ".merge", "a joined kind is sized by the importer, so it needs a \"node\"");
        } else {
            k.node = def["node"];
            expectObject(k.node, place + ".node");
            if (k.node.contains("template"))
                fail(place + ".node.template", "write the kind's \"template\" beside \"node\", not in it");
            // Unlike the map's node, a kind's node covers cells and may use {width} and {depth}.
            checkPlaceholders(k.node, k.options, place + ".node", {"cell", "width", "depth"});
        }
        return k;
    }

    // A reference, so the file name must outlive the reader; parse uses the reader within a single
    // expression.
    const std::string& file_;
    std::vector<std::string> groups_;
};

}  // namespace

const MapOptionSpec* MapKind::option(std::string_view optionName) const { return MapKinds::findOption(options, optionName); }

// Returns null if no option has the name. The pointer leads into the given vector and holds only
// while that vector is unchanged.
const MapOptionSpec* MapKinds::findOption(const std::vector<MapOptionSpec>& options, std::string_view name) {
    for (const MapOptionSpec& o : options)
        if (o.name == name) return &o;
    return nullptr;
}

// Matches the full name, such as "enemy Knife". The pointer belongs to this table and must not be
// used after its kinds change or it is destroyed.
const MapKind* MapKinds::find(std::string_view name) const {
    for (const MapKind& k : kinds)
        if (k.name == name) return &k;
    return nullptr;
}

// Kinds without a symbol hold 0, so pass a real grid character.
const MapKind* MapKinds::bySymbol(char symbol) const {
    for (const MapKind& k : kinds)
        if (k.symbol == symbol) return &k;
    return nullptr;
}

MapKinds MapKinds::parse(const Json& table, const std::string& file) { return TableReader(file).read(table); }

MapKinds MapKinds::load(const std::string& file) {
    return parse(engine::Resources::readJson(file), file);
}

void substitutePlaceholders(Json& node, const std::vector<std::pair<std::string, Json>>& values) {
    if (node.is_string()) {
        const std::string& s = node.get_ref<const std::string&>();
        if (!isPlaceholder(s)) return;
        std::string_view name(s.data() + 1, s.size() - 2);
        for (const auto& [n, v] : values)
            if (n == name) {
                // The node takes the value's own JSON type, so "{width}" becomes a number, not
                // text. Assigning destroys the string that name views, so the function must return
                // at once; the new value is not searched for further placeholders.
                node = v;
                return;
            }
        return;
    }
    if (node.is_array() || node.is_object())
        for (Json& child : node) substitutePlaceholders(child, values);
}
