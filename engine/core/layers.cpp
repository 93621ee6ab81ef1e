#include "engine/core/layers.h"

#include <stdexcept>

namespace engine {

Layers::Layers() {
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
}

void Layers::setName(int layer, std::string name) {
    if (layer < 0 || layer > 31) throw std::out_of_range("layer " + std::to_string(layer) + " is not in 0..31");
    names_[layer] = std::move(name);
}

const std::string& Layers::name(int layer) const {
    static const std::string none;
    return layer >= 0 && layer < 32 ? names_[layer] : none;
}

int Layers::index(std::string_view name) const {
    for (int i = 0; i < 32; ++i)
        if (!names_[i].empty() && names_[i] == name) return i;
    return -1;
}

LayerMask Layers::mask(std::initializer_list<std::string_view> names) const {
    LayerMask m = 0;
    for (std::string_view n : names)
        if (int i = index(n); i >= 0) m |= 1u << i;
    return m;
}

}  // namespace engine
