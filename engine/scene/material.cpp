/*
 * Gives materials access by shader property name and loads them from JSON. A field naming a
 * material goes through the codec's bind, which asks the resources for it by path and reports a
 * missing one; the loader itself answers a missing file with null and throws on malformed content.
 * Unknown property names only log a warning, so a misspelt name doesn't stop the game.
 */
#include "engine/scene/material.h"

#include <set>

#include "engine/core/content_error.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Unknown property names are reported once each, not every frame.
void unknownProperty(std::string_view property) {
    // One set serves all materials, so a name reported through one is not reported again through
    // another.
    static std::set<std::string, std::less<>> reported;
    if (reported.insert(std::string(property)).second)
        log::warn("material: no property \"" + std::string(property) + "\" (known: _Color, _MainTex)");
}

}  // namespace

void Material::setColor(std::string_view property, Color c) {
    if (property == "_Color") color = c;
    else unknownProperty(property);
}

Color Material::getColor(std::string_view property) const {
    if (property == "_Color") return color;
    unknownProperty(property);
    // White leaves a colour multiplied by it unchanged, so a caller that tints with the result
    // still gets a usable value.
    return Color::white();
}

void Material::setTextureOffset(std::string_view property, Vec2 offset) {
    if (property == "_MainTex") mainTextureOffset = offset;
    else unknownProperty(property);
}

Vec2 Material::getTextureOffset(std::string_view property) const {
    if (property == "_MainTex") return mainTextureOffset;
    unknownProperty(property);
    return {};
}

std::shared_ptr<Material> ResourceLoader<Material>::load(Resources& resources, const std::string& path) {
    std::string file = resources.findFile(path, {".json"});
    if (file.empty()) return nullptr;
    Json j = Resources::readJson(file);
    if (!j.is_object()) throw ContentError(file, "", "expected an object");
    BindContext ctx{resources, resources.layers(), file, "", {}, 0};
    // Fields the file leaves out keep the class defaults: white, no texture, scale (1, 1), tile
    // size 0.
    auto m = std::make_shared<Material>();
    m->name = path;
    for (auto& [key, value] : j.items()) {
        // Set before the value is bound, so that a failure inside a codec points at this key.
        ctx.place = key;
        if (key == "color") m->color = FieldCodec<Color>::bind(value, ctx);
        else if (key == "texture") m->mainTexture = FieldCodec<std::string>::bind(value, ctx);
        else if (key == "offset") m->mainTextureOffset = FieldCodec<Vec2>::bind(value, ctx);
        else if (key == "scale") m->mainTextureScale = FieldCodec<Vec2>::bind(value, ctx);
        else if (key == "tileSize") m->tileSize = FieldCodec<float>::bind(value, ctx);
        else ctx.fail("unknown material field (color, texture, offset, scale, tileSize)");
    }
    return m;
}

MaterialRef FieldCodec<MaterialRef>::bind(const Json& j, BindContext& ctx) {
    // Null is a valid value meaning no material, unlike a path that finds nothing, which fails
    // below.
    if (j.is_null()) return nullptr;
    if (!j.is_string()) ctx.fail(std::string("expected a material path, got ") + jsonTypeName(j));
    const std::string& path = j.get_ref<const std::string&>();
    auto m = ctx.resources.load<Material>(path);
    if (!m) ctx.fail("no material \"" + path + "\"");
    // Materials are shared on purpose: a change made through one user shows on all.
    return std::const_pointer_cast<Material>(m);
}

}  // namespace engine
