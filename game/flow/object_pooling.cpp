#include "game/flow/object_pooling.h"

engine::Component* ObjectPooling::TakeInactive(std::vector<Entry>& list) {
    for (size_t i = 0; i < list.size();) {
        engine::Component* c = list[i].component.get();
        if (!c) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (!list[i].object->activeSelf()) {
            list[i].object->setActive(true);
            return c;
        }
        ++i;
    }
    return nullptr;
}

void ObjectPooling::NotPoolable(const engine::Template& prefab, const std::string& type) {
    engine::log::error("pool: template " + prefab.file() + " (\"" + prefab.root().name + "\") has no " + type +
                       " on its root");
}
