#pragma once
// How the popup and screen managers find their pieces by class: the entry of a list nearest its
// end (the top of a stack) that is of class T, and a template by its path, taken from the
// manager's own list when it names it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/template.h"
#include "engine/core/world.h"

namespace GamePlugins {

template <class T, class Base>
T* lastOfType(const std::vector<engine::Ref<Base>>& list) {
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (T* p = dynamic_cast<T*>(it->get())) return p;
    return nullptr;
}

inline std::shared_ptr<const engine::Template> loadListedTemplate(
    const std::vector<engine::ResourceRef<engine::Template>>& listed, const std::string& path) {
    for (const auto& t : listed)
        if (t.path() == path) return engine::World::current().resources().load<engine::Template>(path);
    return engine::loadTemplate(path);
}

}  // namespace GamePlugins
