#pragma once
// Materials: a colour ("_Color") and a main texture with its offset and scale ("_MainTex"),
// shared by every renderer that uses them, so that changing one recolours all (the ground and
// wall materials of a map). Loaded from "Materials/<name>.json":
//     { "color": "#5A8F3C", "texture": "checker", "offset": [0, 0], "scale": [4, 4], "tileSize": 2 }
// A texture is "Textures/<name>.png" in the content, or the built-in "checker"; none draws plain.
// With a "tileSize" the texture is laid over the world instead of the mesh, one repeat per that
// many world units on each face: a floor or wall box of any size keeps tiles of the same size.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/reflect.h"
#include "engine/core/resources.h"
#include "engine/math/color.h"
#include "engine/math/vec.h"

namespace engine {

class Material {
public:
    std::string name;
    Color color = Color::white();
    std::string mainTexture;
    Vec2 mainTextureOffset;
    Vec2 mainTextureScale{1, 1};
    float tileSize = 0;  // world units per repeat; 0: the mesh's own texture coordinates

    // By property name; "_Color" and "_MainTex" are the ones the shader has.
    void setColor(std::string_view property, Color c);
    Color getColor(std::string_view property) const;
    void setTextureOffset(std::string_view property, Vec2 offset);
    Vec2 getTextureOffset(std::string_view property) const;
};

using MaterialRef = std::shared_ptr<Material>;

template <>
struct ResourceLoader<Material> {
    static std::shared_ptr<Material> load(Resources& resources, const std::string& path);
};

// Written as a material's resource path ("Materials/Ground"); every user shares the one loaded.
template <>
struct FieldCodec<MaterialRef> {
    using Bound = MaterialRef;
    static MaterialRef bind(const Json& j, BindContext& ctx);
    static const MaterialRef& resolve(const Bound& b, const InstanceContext&) { return b; }
    static std::string written() { return "material path"; }
};

}  // namespace engine
