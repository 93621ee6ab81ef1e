/*
 * Gives each method name a small number and keeps, per component class, one table of callable
 * methods; an event is resolved by the component's class, then by the number.
 */
#include "engine/anim/anim_methods.h"

#include <deque>
#include <memory>
#include <unordered_map>

namespace engine {
namespace {

struct Names {
    std::unordered_map<std::string, AnimMethodId> ids;
    std::deque<std::string> names;  // by id; stable references
};

Names& names() {
    static Names n;
    return n;
}

std::unordered_map<std::type_index, std::unique_ptr<AnimMethods>>& tables() {
    static std::unordered_map<std::type_index, std::unique_ptr<AnimMethods>> t;
    return t;
}

}  // namespace

AnimMethodId animMethodId(std::string_view name) {
    Names& n = names();
    // The next free number is the count of names so far: the first name gets 0, the second 1, and
    // a repeat adds nothing.
    auto [it, added] = n.ids.try_emplace(std::string(name), static_cast<AnimMethodId>(n.names.size()));
    if (added) n.names.emplace_back(name);
    return it->second;
}

const std::string& animMethodName(AnimMethodId id) { return names().names.at(id); }

AnimMethods& detail::animMethodsFor(std::type_index type, bool& fresh) {
    auto& t = tables();
    auto [it, added] = t.try_emplace(type);
    if (added) it->second = std::make_unique<AnimMethods>();
    fresh = added;
    return *it->second;
}

AnimMethodFn findAnimMethod(const Component& c, AnimMethodId id) {
    auto& t = tables();
    // typeid sees the object's real class: a subclass needs a table of its own.
    auto it = t.find(typeid(c));
    return it == t.end() ? nullptr : it->second->find(id);
}

}  // namespace engine
