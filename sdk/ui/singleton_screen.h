/*
 * Gives a screen class T one shared instance, remembered in a reference of its own per class.
 * Instance asks the ScreenManager for a known screen and has one made if there is none, while
 * CheckInstance only looks. Both return null when there is no manager.
 */
#pragma once
// A screen class with one instance: found among the manager's screens, or made, on first use.
#include "sdk/ui/screen_manager.h"

namespace GamePlugins {

template <class T>
class SingletonScreen : public BaseScreen {
public:
    using Super = BaseScreen;

    static T* Instance() {
        if (!_instance) {
            ScreenManager* manager = ScreenManager::Instance();
            if (T* existing = manager ? manager->CheckExistScreen<T>() : nullptr) _instance = existing;
            else if (manager) _instance = manager->CheckInstanceScreen<T>();
        }
        return _instance.get();
    }
    static T* CheckInstance() {
        if (!_instance)
            if (ScreenManager* manager = ScreenManager::CheckInstance()) _instance = manager->CheckExistScreen<T>();
        return _instance.get();
    }

protected:
    void awake() override {
        // The first screen to awake claims the slot; a later one leaves it alone and still runs
        // the base step.
        if (!_instance) _instance = static_cast<T*>(this);
        BaseScreen::awake();
    }

private:
    static inline engine::Ref<T> _instance;
};

}  // namespace GamePlugins
