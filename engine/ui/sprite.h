#pragma once
// Sprites: a picture in the content folder ("Sprites/<name>.png") named in templates, or pixels
// made at run time (a downloaded picture). The renderer places both in its atlas; a name that
// has no file is reported once and drawn as a plain quad.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/reflect.h"

namespace engine {

// RGBA pixels, rows from the top.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

struct Sprite {
    std::string name;
    std::shared_ptr<const Picture> picture;  // set for pictures made at run time

    bool empty() const { return name.empty() && !picture; }
    bool operator==(const Sprite& o) const { return name == o.name && picture == o.picture; }
};

// Written as the sprite's name.
template <>
struct FieldCodec<Sprite> {
    using Bound = Sprite;
    static Sprite bind(const Json& j, BindContext& ctx);
    static const Sprite& resolve(const Bound& b, const InstanceContext&) { return b; }
    static std::string written() { return "sprite name"; }
};

}  // namespace engine
