/*
 * Reads a template's sprite field: null gives an empty sprite, a string its name.
 */
#include "engine/ui/sprite.h"

namespace engine {

Sprite FieldCodec<Sprite>::bind(const Json& j, BindContext& ctx) {
    if (j.is_null()) return {};
    if (!j.is_string()) ctx.fail(std::string("expected a sprite name, got ") + jsonTypeName(j));
    return {j.get<std::string>(), nullptr};
}

}  // namespace engine
