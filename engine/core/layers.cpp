/*
 * Resolves layer names in two levels: one function-local table of 32 project names, and a table in
 * each Layers whose non-empty entries hide the project's. Lookups by name and masks go through
 * that same resolution, so a rename takes effect in both at once.
 */
#include "engine/core/layers.h"

#include <stdexcept>

namespace engine {
namespace {

std::array<std::string, 32>& projectNames() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

void checkLayer(int layer) {
    if (layer < 0 || layer > 31) throw std::out_of_range("layer " + std::to_string(layer) + " is not in 0..31");
}

}  // namespace

void Layers::nameForProject(int layer, std::string name) {
    checkLayer(layer);
    projectNames()[layer] = std::move(name);
}

void Layers::setName(int layer, std::string name) {
    checkLayer(layer);
    names_[layer] = std::move(name);
}

const std::string& Layers::name(int layer) const {
    static const std::string none;
    if (layer < 0 || layer > 31) return none;
    return names_[layer].empty() ? projectNames()[layer] : names_[layer];
}

// Scans upward, so the lowest layer wins when two share a name. Unnamed layers are skipped, so an
// empty query gives -1.
int Layers::index(std::string_view name) const {
    for (int i = 0; i < 32; ++i)
        if (const std::string& n = this->name(i); !n.empty() && n == name) return i;
    return -1;
}

LayerMask Layers::mask(std::initializer_list<std::string_view> names) const {
    LayerMask m = 0;
    for (std::string_view n : names)
        if (int i = index(n); i >= 0) m |= 1u << i;
    return m;
}

}  // namespace engine
