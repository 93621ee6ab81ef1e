#pragma once
// One object of a kind in the current scene, found once per scene and then only checked: the
// bot looks at the menus and the player every frame, and a walk over the whole scene each time
// would cost more than the game it plays. Hidden objects are found too (a panel is mostly
// hidden), but only an active and enabled one counts as there.
#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace bot {

template <class T>
class SceneFind {
public:
    T* get(const engine::World& world) {
        if (!searched_) {
            searched_ = true;
            std::vector<T*> all = world.findAll<T>(true);
            if (!all.empty()) found_ = all.front();
        }
        T* t = found_.get();
        return t && t->isActiveAndEnabled() ? t : nullptr;
    }
    // A new scene: look again.
    void reset() {
        found_ = nullptr;
        searched_ = false;
    }

private:
    engine::Ref<T> found_;
    bool searched_ = false;
};

}  // namespace bot
