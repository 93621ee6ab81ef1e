/*
 * Does the type-independent part of pooling for the CreatePooling template, which passes in the
 * type test as a function.
 */
#include "game/flow/object_pooling.h"

ObjectPooling::Taken ObjectPooling::TakeInactive(std::vector<Entry>& list, const engine::Template& prefab,
                                                 bool (*fits)(engine::Component*)) {
    // The index moves on only past a live entry in use; after an erase the next entry has slid
    // into the same position.
    for (size_t i = 0; i < list.size();) {
        engine::Component* c = list[i].component.get();
        if (!c) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (!list[i].object->activeSelf()) {
            if (!fits(c)) {
                engine::log::error("pool: templates " + list[i].file + " and " + prefab.file() + " share the name \"" +
                                   prefab.root().name + "\" but not the type; " + prefab.file() + " is not pooled");
                return {nullptr, true};
            }
            list[i].object->setActive(true);
            return {c, false};
        }
        ++i;
    }
    // Null without refusal, which tells CreatePooling to instantiate a new object.
    return {};
}

void ObjectPooling::NotPoolable(const engine::Template& prefab, const std::string& type) {
    engine::log::error("pool: template " + prefab.file() + " (\"" + prefab.root().name + "\") has no " + type +
                       " on its root");
}
