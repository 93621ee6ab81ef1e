/*
 * Turns JSON into templates and scenes. The codecs at the top convert single values and report
 * faults through the BindContext, whose `place` says where in the file they are. TemplateCompiler
 * first lays out a flat node list, splicing in nested templates already compiled by Resources, and
 * queues the components; it binds them once the tree is complete. The loaders at the end pick the
 * file, read or import its JSON and hand it to the compiler. Compiling can therefore re-enter
 * Resources for other templates, and its record of what is loading is what exposes a cycle.
 */
#include "engine/core/template.h"

#include <cmath>
#include <filesystem>
#include <set>

#include "engine/core/world.h"

namespace engine {

// Worded to follow "expected ..., got " in the error messages. Signed and unsigned integers share
// one phrase, since the difference means nothing to someone editing content.
const char* jsonTypeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "true or false";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "a list";
        case Json::value_t::object: return "an object";
        case Json::value_t::number_float: return "a real number";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "a whole number";
        default: return "something else";
    }
}

std::string FieldCodec<std::string>::bind(const Json& j, BindContext& ctx) {
    if (!j.is_string()) ctx.fail(std::string("expected a string, got ") + jsonTypeName(j));
    return j.get<std::string>();
}

std::string shortNumber(double v) {
    // Whole values print without a fraction, so 5.0 gives "5" and 0.5 gives "0.5". The 1e15 bound
    // keeps the cast within long long; larger values go through the JSON writer.
    if (v == std::trunc(v) && std::abs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    return Json(v).dump();
}

// With min 0 and max 1 this gives "0 to 1", with min 0 alone ">= 0", and with no bounds an empty
// string.
std::string rangeText(const FieldHint& hint) {
    if (hint.min && hint.max) return shortNumber(*hint.min) + " to " + shortNumber(*hint.max);
    if (hint.min) return ">= " + shortNumber(*hint.min);
    if (hint.max) return "<= " + shortNumber(*hint.max);
    return "";
}

void checkRange(double value, const FieldHint& hint, BindContext& ctx) {
    // Both bounds are inclusive and a missing one does not limit: with min 0 and max 1, the value
    // 1 passes and 1.5 fails.
    if ((hint.min && value < *hint.min) || (hint.max && value > *hint.max))
        ctx.fail(shortNumber(value) + " is out of range (" + rangeText(hint) + ")");
}

namespace {

// The shared reader behind the vector, colour and curve codecs. Callers index the result up to
// `minCount` without checking, which relies on `ctx.fail` not returning; entries beyond that need
// a size test. `what` describes the expected shape in the message.
std::vector<float> numbers(const Json& j, BindContext& ctx, size_t minCount, size_t maxCount, const char* what) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount)
        ctx.fail(std::string("expected ") + what + ", got " + jsonTypeName(j));
    std::vector<float> out;
    for (const Json& v : j) {
        if (!v.is_number()) ctx.fail(std::string("expected ") + what + " of numbers");
        out.push_back(v.get<float>());
    }
    return out;
}

}  // namespace

Vec2 FieldCodec<Vec2>::bind(const Json& j, BindContext& ctx) {
    auto n = numbers(j, ctx, 2, 2, "[x, y]");
    return {n[0], n[1]};
}

Vec3 FieldCodec<Vec3>::bind(const Json& j, BindContext& ctx) {
    auto n = numbers(j, ctx, 3, 3, "[x, y, z]");
    return {n[0], n[1], n[2]};
}

Color FieldCodec<Color>::bind(const Json& j, BindContext& ctx) {
    if (j.is_string()) {
        auto c = Color::parse(j.get<std::string>());
        if (!c) ctx.fail("unknown colour \"" + j.get<std::string>() + "\"");
        return *c;
    }
    auto n = numbers(j, ctx, 3, 4, "[r, g, b] or [r, g, b, a]");
    // Alpha defaults to opaque: [1, 0, 0] becomes 1, 0, 0, 1.
    return {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.f};
}

Curve FieldCodec<Curve>::bind(const Json& j, BindContext& ctx) {
    if (!j.is_array()) ctx.fail(std::string("expected a list of keys, got ") + jsonTypeName(j));
    std::vector<Keyframe> keys;
    // `ctx.place` is extended per key, so a fault in the third key is reported at "[2]" after the
    // field's own place. The saved base keeps the indexes from piling up and is put back at the
    // end for the caller.
    const std::string base = ctx.place;
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& k = j[i];
        ctx.place = base + "[" + std::to_string(i) + "]";
        if (k.is_array()) {
            auto n = numbers(k, ctx, 2, 4, "[time, value] or [time, value, in, out]");
            // Tangents left out are 0: [0, 1] becomes 0, 1, 0, 0, and [0, 1, 2] sets the in
            // tangent to 2 and leaves out at 0.
            keys.push_back({n[0], n[1], n.size() > 2 ? n[2] : 0.f, n.size() > 3 ? n[3] : 0.f});
        } else if (k.is_object() && k.contains("time") && k.contains("value")) {
            auto number = [&](const char* key) {
                if (!k.contains(key)) return 0.f;
                if (!k[key].is_number())
                    ctx.fail(std::string("a curve key's \"") + key + "\" is a number, got " + jsonTypeName(k[key]));
                return k[key].get<float>();
            };
            keys.push_back({number("time"), number("value"), number("in"), number("out")});
        } else {
            ctx.fail("a curve key is [time, value] or {\"time\", \"value\", \"in\", \"out\"}");
        }
    }
    ctx.place = base;
    return Curve(std::move(keys));
}

LayerMaskField FieldCodec<LayerMaskField>::bind(const Json& j, BindContext& ctx) {
    // A whole number is taken as the mask itself, not as a layer index: 8 selects layer 3, just as
    // a list holding that layer's name does through 1 << 3. Repeated names change nothing, because
    // the bits are ORed.
    if (j.is_number_integer()) return {boundedWholeNumber<LayerMask>(j, ctx)};
    if (!j.is_array()) ctx.fail(std::string("expected a list of layer names, got ") + jsonTypeName(j));
    LayerMaskField m;
    for (const Json& name : j) {
        if (!name.is_string()) ctx.fail("expected layer names");
        int i = ctx.layers.index(name.get<std::string>());
        if (i < 0) ctx.fail("unknown layer \"" + name.get<std::string>() + "\"");
        m.bits |= 1u << i;
    }
    return m;
}

// Builds a template in two passes: first the tree of nodes (with copies of nested templates),
// so that references may point anywhere in it, then the components of this file's own nodes.
class TemplateCompiler {
public:
    TemplateCompiler(const std::string& file, Resources& resources, const Layers& layers)
        : file_(file), resources_(resources), layers_(layers) {}

    // `pending_` keeps pointers into `root`, so the JSON must stay alive and unchanged until this
    // returns. An instance compiles one template, as the pending and copied lists are not reset.
    std::shared_ptr<Template> compile(const Json& root) {
        out_ = std::make_shared<Template>();
        out_->file_ = file_;
        addNode(root, -1, "");
        for (const Pending& p : pending_) bindComponents(p);
        return out_;
    }

private:
    struct Pending {
        const Json* json;
        int node;
        std::string place;
    };

    [[noreturn]] void fail(const std::string& place, const std::string& problem) const {
        throw ContentError(file_, place, problem);
    }

    static const std::vector<std::string>& nodeKeys() {
        static const std::vector<std::string> keys = {"name", "tag", "layer", "active", "position",
                                                      "rotation", "scale", "components", "children",
                                                      "template", "override"};
        return keys;
    }

    // What an entry of "override" may set on a node inside a copy: its values and components,
    // not its place in the tree.
    static const std::vector<std::string>& overrideKeys() {
        static const std::vector<std::string> keys = {"name",     "tag",   "layer",     "active",
                                                      "position", "rotation", "scale", "components"};
        return keys;
    }

    // Fails on an unlisted key, so a misspelt "postion" is reported instead of being silently
    // ignored.
    void checkKeys(const Json& j, const std::vector<std::string>& allowed, const std::string& place) const {
        for (const auto& [key, value] : j.items()) {
            (void)value;
            if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
                fail(place, "unknown key \"" + key + "\"");
        }
    }

    // Appends the node and its subtree at the end of the list, which keeps parents before their
    // children; `findBelow` depends on that order. `index` is the node itself, or the root of the
    // copy when "template" is given.
    void addNode(const Json& j, int parent, const std::string& place) {
        if (!j.is_object()) fail(place, std::string("expected an object node, got ") + jsonTypeName(j));
        checkKeys(j, nodeKeys(), place);
        int index = static_cast<int>(out_->nodes_.size());
        if (j.contains("template")) {
            const Json& t = j["template"];
            if (!t.is_string()) fail(place + (place.empty() ? "" : ".") + "template", "expected a template path");
            std::string path = t.get<std::string>();
            // Must come before the load: for a template still being loaded, `load` returns null,
            // and the cycle would then be reported as a missing template.
            if (resources_.isLoading<Template>(path)) fail(place, "template \"" + path + "\" contains itself");
            auto nested = resources_.load<Template>(path);
            if (!nested) fail(place + (place.empty() ? "" : ".") + "template", "no template \"" + path + "\"");
            copied_.insert(index);
            for (const Template::Node& n : nested->nodes()) {
                Template::Node copy = n;
                // Parents are indexes, so they shift with the copy. Copied to index 5, a nested
                // node 2 with parent 1 lands at 7 with parent 6, and the nested root takes the
                // parent given here.
                copy.parent = n.parent < 0 ? parent : n.parent + index;
                out_->nodes_.push_back(std::move(copy));
            }
        } else {
            Template::Node n;
            n.parent = parent;
            n.name = "GameObject";
            out_->nodes_.push_back(std::move(n));
        }
        // Runs after the copy is in place, so values written beside "template" replace those of
        // the copied root, and absent ones keep them.
        readNodeValues(j, index, place);
        {
            addComponents(j, index, place);
            // Before the added children, so that the paths name nodes of the copy only.
            if (j.contains("override")) overrideInCopy(j, index, place);
            if (j.contains("children")) {
                const Json& kids = j["children"];
                std::string kplace = prefixed(place, "children");
                if (!kids.is_array()) fail(kplace, "expected a list of nodes");
                for (size_t i = 0; i < kids.size(); ++i)
                    addNode(kids[i], index, kplace + "[" + std::to_string(i) + "]");
            }
        }
    }

    // Queues the components without binding them, since a reference in one may name a node not
    // added yet. The place is stored too, for errors raised in the second pass.
    void addComponents(const Json& j, int index, const std::string& place) {
        if (!j.contains("components")) return;
        const Json& comps = j["components"];
        std::string cplace = prefixed(place, "components");
        if (!comps.is_array()) fail(cplace, "expected a list of components");
        for (size_t i = 0; i < comps.size(); ++i)
            pending_.push_back({&comps[i], index, cplace + "[" + std::to_string(i) + "]"});
    }

    // "override": { "<path inside the copy>": { values and components for that node } }.
    void overrideInCopy(const Json& j, int copyRoot, const std::string& place) {
        std::string oplace = prefixed(place, "override");
        if (!j.contains("template")) fail(oplace, "only a copy of a template has nodes to override");
        const Json& entries = j["override"];
        if (!entries.is_object()) fail(oplace, "expected an object of paths inside the copy");
        // Entries apply in file order, because this Json type keeps it. A "name" takes effect at
        // once, so after an entry renames "Label" to "Title", later paths must say "Title".
        for (const auto& [path, values] : entries.items()) {
            std::string vplace = oplace + "." + path;
            int node = findBelow(copyRoot, path);
            // "" and "." resolve to the copy's root, which is refused here because its values are
            // written beside "template".
            if (node < 0 || node == copyRoot) fail(vplace, "no node \"" + path + "\" inside the copy");
            if (!values.is_object()) fail(vplace, std::string("expected an object, got ") + jsonTypeName(values));
            checkKeys(values, overrideKeys(), vplace);
            readNodeValues(values, node, vplace);
            copied_.insert(node);
            addComponents(values, node, vplace);
        }
    }

    static std::string prefixed(const std::string& place, const char* key) {
        return place.empty() ? key : place + "." + key;
    }

    // Sets just the keys present in `j`, which lets one method serve new nodes, copied roots and
    // overridden nodes. `at` also moves `ctx.place` to the key it finds, so look a key up right
    // before binding it.
    void readNodeValues(const Json& j, int index, const std::string& place) {
        Template::Node& n = out_->nodes_[index];
        BindContext ctx{resources_, layers_, file_, place, {}, index};
        auto at = [&](const char* key) -> const Json* {
            if (!j.contains(key)) return nullptr;
            ctx.place = prefixed(place, key);
            return &j[key];
        };
        if (auto* v = at("name")) n.name = FieldCodec<std::string>::bind(*v, ctx);
        if (auto* v = at("tag")) n.tag = FieldCodec<std::string>::bind(*v, ctx);
        if (auto* v = at("active")) n.active = FieldCodec<bool>::bind(*v, ctx);
        if (auto* v = at("position")) n.position = FieldCodec<Vec3>::bind(*v, ctx);
        if (auto* v = at("rotation")) n.rotation = FieldCodec<Quat>::bind(*v, ctx);
        if (auto* v = at("scale")) n.scale = FieldCodec<Vec3>::bind(*v, ctx);
        if (auto* v = at("layer")) {
            if (v->is_string()) {
                n.layer = layers_.index(v->get<std::string>());
                if (n.layer < 0) ctx.fail("unknown layer \"" + v->get<std::string>() + "\"");
            } else {
                n.layer = FieldCodec<int>::bind(*v, ctx);
                // Matches the 32 bits of a layer mask, where layer i is bit 1 << i.
                if (n.layer < 0 || n.layer > 31) ctx.fail("a layer is 0..31");
            }
        }
    }

    // Finds a node by a path of names below the root of the template being compiled.
    bool findNode(std::string_view path, int from, int& relative) const {
        int found = findBelow(0, path);
        if (found < 0) return false;
        // An offset, not an index, stays true when this template is copied into another, because
        // the nodes move as one block. Node 3 naming node 5 gets 2; copied to base 10, node 13
        // plus 2 is still the right node 15.
        relative = found - from;
        return true;
    }

    // The node at a path of names below `start` ("." or "" is `start` itself); -1 when none.
    int findBelow(int start, std::string_view path) const {
        // Takes one name per round: for "Body/Pivot" it finds the child "Body", then searches
        // below it for "Pivot", and the emptied path ends the loop. Children come after their
        // parent, so the scan can start at current + 1. Among siblings of the same name the first
        // one wins.
        int current = start;
        while (!path.empty() && path != ".") {
            size_t slash = path.find('/');
            std::string_view name = path.substr(0, slash);
            int found = -1;
            for (int i = current + 1; i < static_cast<int>(out_->nodes_.size()); ++i)
                if (out_->nodes_[i].parent == current && out_->nodes_[i].name == name) {
                    found = i;
                    break;
                }
            if (found < 0) return -1;
            current = found;
            path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        }
        return current;
    }

    // Second pass, run once per queued component. Binding a field may look up nodes through
    // `ctx.findNode`, which needs the finished tree.
    void bindComponents(const Pending& p) {
        const Json& j = *p.json;
        if (!j.is_object()) fail(p.place, "expected a component object");
        if (!j.contains("type") || !j["type"].is_string()) fail(p.place, "a component needs a \"type\"");
        std::string type = j["type"].get<std::string>();
        const ClassInfo* cls = ClassRegistry::find(type);
        if (!cls) fail(p.place + ".type", "unknown component \"" + type + "\"");
        if (!cls->create) fail(p.place + ".type", "component \"" + type + "\" cannot be made from content");
        Template::ComponentProto proto{cls, {}};
        BindContext ctx{resources_, layers_, file_, p.place, {}, p.node};
        ctx.findNode = [this, node = p.node](std::string_view path, int& rel) { return findNode(path, node, rel); };
        for (const auto& [key, value] : j.items()) {
            if (key == "type") continue;
            const FieldInfo* field = cls->field(key);
            // Set before the field check, so an unknown field is reported at its own key.
            ctx.place = p.place + "." + key;
            if (!field) ctx.fail("unknown field \"" + key + "\" of " + type);
            proto.values.push_back(field->bind(value, ctx));
        }
        // On a node copied from a template, a component of a class the copy already has sets
        // more of its fields (applied after the template's own); another class is added.
        auto& existing = out_->nodes_[p.node].components;
        // Merging is limited to nodes in `copied_`. On a node written out in this file, two
        // entries of one class stay two components; on a copied one, both add to the first
        // component of that class.
        for (auto& c : existing)
            if (c.cls == cls && copied_.count(p.node)) {
                c.values.insert(c.values.end(), proto.values.begin(), proto.values.end());
                return;
            }
        existing.push_back(std::move(proto));
    }

    // A reference, so the caller's string must outlive the compiler; the finished template keeps
    // its own copy.
    const std::string& file_;
    Resources& resources_;
    const Layers& layers_;
    std::shared_ptr<Template> out_;
    std::vector<Pending> pending_;
    std::set<int> copied_;  // copied nodes whose components this file sets: roots and overridden ones
};

std::shared_ptr<Template> Template::compile(const Json& root, const std::string& file, Resources& resources,
                                            const Layers& layers) {
    return TemplateCompiler(file, resources, layers).compile(root);
}

std::shared_ptr<Template> ResourceLoader<Template>::load(Resources& resources, const std::string& path) {
    std::string file = resources.findFile(path, {".json"});
    Json json;
    if (!file.empty()) {
        json = Resources::readJson(file);
    } else {
        // Reached when there is no .json file, which therefore wins over an importable one of the
        // same path. A miss leaves `file` empty, so the test after the loop also covers having no
        // importers.
        for (const auto& [ext, importer] : resources.importers()) {
            file = resources.findFile(path, {ext});
            if (file.empty()) continue;
            json = importer(Resources::readFile(file), file);
            break;
        }
        if (file.empty()) return nullptr;
    }
    return Template::compile(json, file, resources, resources.layers());
}

std::shared_ptr<SceneFile> ResourceLoader<SceneFile>::load(Resources& resources, const std::string& path) {
    std::string file = resources.findFile(path, {".json"});
    if (file.empty()) return nullptr;
    Json json = Resources::readJson(file);
    if (!json.is_object() || !json.contains("objects") || !json["objects"].is_array())
        throw ContentError(file, "", "a scene is {\"objects\": [...]}");
    auto scene = std::make_shared<SceneFile>();
    const Json& objects = json["objects"];
    // As separate templates, the objects each start at node 0, so a reference path in one cannot
    // reach into another.
    for (size_t i = 0; i < objects.size(); ++i) {
        // Each object compiles on its own; its place names it in the file.
        Json wrapped = objects[i];
        try {
            scene->objects.push_back(Template::compile(wrapped, file, resources, resources.layers()));
        } catch (const ContentError& e) {
            // A fault in another file the object uses (a material, a template) names that file.
            if (e.file() != file) throw;
            // The compiler knows places within one object, so the index is put in front:
            // "components[0].type" in the third object becomes "objects[2].components[0].type". An
            // empty place gives just "objects[2]".
            throw ContentError(file, "objects[" + std::to_string(i) + "]" + (e.place().empty() ? "" : "." + e.place()),
                               e.problem());
        }
    }
    return scene;
}

std::shared_ptr<const Template> loadTemplate(const std::string& path) {
    // Also null while that same template is still being loaded, as `load` answers a cycle that
    // way.
    return World::current().resources().load<Template>(path);
}

}  // namespace engine
