#pragma once
// Triangle meshes. The built-in shapes are made in code, once, and shared: "box" (1 x 1 x 1),
// "plane" (1 x 1 on the ground, facing up), "cylinder" and "capsule" (diameter 1, height 2),
// "sphere" (diameter 1), "cone" (a spike: base diameter 1, height 1), all centred on their
// origin. Characters are composed of several objects, each with its own mesh renderer.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/math/vec.h"

namespace engine {

struct Mesh {
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<uint32_t> indices;  // three per triangle
    Vec3 boundsMin, boundsMax;

    Vec3 boundsCenter() const { return (boundsMin + boundsMax) * 0.5f; }
    void computeBounds();
    // The box round `positions` as [min, max] (both zero when there are none).
    static void boundsOf(const std::vector<Vec3>& positions, Vec3& min, Vec3& max);

    // A built-in shape by name, or null.
    static std::shared_ptr<const Mesh> builtin(std::string_view name);
};

using MeshRef = std::shared_ptr<const Mesh>;

// Written as a built-in shape's name.
template <>
struct FieldCodec<MeshRef> {
    using Bound = MeshRef;
    static MeshRef bind(const Json& j, BindContext& ctx);
    static const MeshRef& resolve(const Bound& b, const InstanceContext&) { return b; }
    static std::string written() { return "built-in mesh name"; }
};

}  // namespace engine
