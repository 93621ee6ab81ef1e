/*
 * Reads a clip's JSON into a length, a loop flag and a list of curves, each with a part path, a
 * property, an axis mask and keys. The loader finds and parses the file, then hands the JSON to
 * the clip's own parse step, which checks it entry by entry. The context's place is moved along
 * before each group of checks, so that a failure names the entry at fault.
 */
#include "engine/anim/clip.h"

#include "engine/core/content_error.h"
#include "engine/core/reflect.h"

namespace engine {
namespace {

struct PropertyName {
    const char* name;
    ClipCurve::Property property;
};
constexpr PropertyName kProperties[] = {
    {"localPosition", ClipCurve::Property::LocalPosition},
    {"localEulerAngles", ClipCurve::Property::LocalEuler},
    {"localScale", ClipCurve::Property::LocalScale},
};

// Splits the text at its first dot: "localPosition.y" gives the base "localPosition" and mask 2,
// while "localScale" has no dot and keeps 7, which is x, y and z together (1 + 2 + 4).
void readProperty(const std::string& text, ClipCurve& out, const BindContext& ctx) {
    std::string base = text;
    out.axisMask = 7;
    if (size_t dot = text.find('.'); dot != std::string::npos) {
        base = text.substr(0, dot);
        std::string axis = text.substr(dot + 1);
        if (axis == "x") out.axisMask = 1;
        else if (axis == "y") out.axisMask = 2;
        else if (axis == "z") out.axisMask = 4;
        else ctx.fail("unknown axis \"" + axis + "\" (x, y or z)");
    }
    for (const PropertyName& p : kProperties)
        if (base == p.name) {
            out.property = p.property;
            return;
        }
    ctx.fail("unknown property \"" + base + "\" (localPosition, localEulerAngles or localScale)");
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::parse(const Json& json, const std::string& file, std::string name) {
    Resources none;
    BindContext ctx{none, none.layers(), file, "", {}, 0};
    if (!json.is_object()) ctx.fail("expected an object with a length");
    auto clip = std::make_shared<AnimationClip>();
    // A name in the file wins over the one passed in, which serves as the fallback.
    clip->name = json.contains("name") && json["name"].is_string() ? json["name"].get<std::string>() : std::move(name);
    ctx.place = "length";
    if (!json.contains("length") || !json["length"].is_number()) ctx.fail("expected a number of seconds");
    clip->length = json["length"].get<float>();
    // Zero passes; only a negative length is refused.
    if (clip->length < 0) ctx.fail("a length cannot be below 0");
    clip->loop = json.value("loop", false);
    if (json.contains("curves")) {
        const Json& curves = json["curves"];
        ctx.place = "curves";
        if (!curves.is_array()) ctx.fail("expected a list");
        for (size_t i = 0; i < curves.size(); ++i) {
            ctx.place = "curves[" + std::to_string(i) + "]";
            const Json& c = curves[i];
            if (!c.is_object() || !c.contains("property") || !c["property"].is_string() || !c.contains("keys"))
                ctx.fail("expected {\"path\", \"property\", \"keys\"}");
            ClipCurve curve;
            curve.path = c.value("path", std::string());
            readProperty(c["property"].get<std::string>(), curve, ctx);
            // From here a bad key list is reported under a place such as "curves[2].keys"; the
            // next round of the loop sets the place afresh.
            ctx.place += ".keys";
            curve.curve = FieldCodec<Curve>::bind(c["keys"], ctx);
            clip->curves.push_back(std::move(curve));
        }
    }
    return clip;
}

std::shared_ptr<AnimationClip> ResourceLoader<AnimationClip>::load(Resources& resources, const std::string& path) {
    std::string file = resources.findFile(path, {".json"});
    // No file is not an error here: the caller gets null and decides what to say about it.
    if (file.empty()) return nullptr;
    Json json;
    try {
        json = Json::parse(Resources::readFile(file));
    } catch (const Json::parse_error& e) {
        // Turned into a content error so that the message carries the file, which the parser does
        // not know.
        throw ContentError(file, "", std::string("not JSON: ") + e.what());
    }
    // "Clips/FigureIdle" gives the name "FigureIdle"; a path without a slash is used whole.
    size_t slash = path.rfind('/');
    return AnimationClip::parse(json, file, slash == std::string::npos ? path : path.substr(slash + 1));
}

}  // namespace engine
