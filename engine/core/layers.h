#pragma once
// Named layers 0-31. A layer mask has bit n set for layer n. The project's names are shared by
// every Layers (the game names its layers once, where it registers its types); one Layers may
// rename a layer for itself.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

using LayerMask = uint32_t;

class Layers {
public:
    // Names `layer` for every Layers, made before or after this call.
    static void nameForProject(int layer, std::string name);
    // Names `layer` for this Layers only.
    void setName(int layer, std::string name);
    const std::string& name(int layer) const;
    // The layer with this name, or -1.
    int index(std::string_view name) const;
    // A mask of the named layers; unknown names add nothing.
    LayerMask mask(std::initializer_list<std::string_view> names) const;

private:
    std::array<std::string, 32> names_;
};

}  // namespace engine
