/*
 * Finds or builds the one screen manager, prepares it in awake and passes popup events on to the
 * current screen. Instance tries the stored reference, then the world, then a new object; it is
 * awake that fills the reference, so that last step relies on awake having run by the time
 * addComponent returns. The screens are held in three lists and currentScreen, and forget clears a
 * screen from all four.
 */
#include "sdk/ui/screen_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace GamePlugins {

ScreenManager* ScreenManager::CheckInstance() { return mInstance.get(); }

ScreenManager* ScreenManager::Instance() {
    if (ScreenManager* m = mInstance.get()) return m;
    if (!engine::World::exists()) return nullptr;
    engine::World& w = engine::World::current();
    if (ScreenManager* m = w.findFirst<ScreenManager>()) return m;
    engine::GameObject* object = w.createObject("ScreenManager");
    object->addComponent<engine::RectTransform>();
    object->addComponent<engine::Canvas>();
    // Added after the Canvas, because awake looks for one on the same object.
    object->addComponent<ScreenManager>();
    return mInstance.get();
}

void ScreenManager::awake() {
    if (mInstance && mInstance.get() != this) {
        world().destroy(&gameObject());
        return;
    }
    mInstance = this;
    if (!canvas) canvas = getComponent<engine::Canvas>();
    if (!parent) parent = &transform();
    if (canvas) defaultSortingOrder = canvas->sortingOrder;
    for (engine::Transform* child : parent->children())
        if (BaseScreen* screen = child->gameObject().getComponent<BaseScreen>()) ExistScreen.push_back(screen);
    world().dontDestroyOnLoad(&gameObject());
}

void ScreenManager::onDestroy() {
    // A duplicate being destroyed must leave the first manager's reference in place.
    if (mInstance.get() == this) mInstance = nullptr;
}

void ScreenManager::showPopup() {
    if (BaseScreen* s = currentScreen.get()) s->onDisableControl();
}

void ScreenManager::hidePopup() {
    if (BaseScreen* s = currentScreen.get()) s->onEnableControl();
}

void ScreenManager::SetSortingOrder(int order) {
    if (canvas) canvas->sortingOrder = order;
}

void ScreenManager::ResetOrder() { SetSortingOrder(defaultSortingOrder); }

void ScreenManager::forget(const BaseScreen& screen) {
    // Entries whose screen is already gone are swept out in the same pass.
    for (BaseScreen::Stack* list : {&screenStacks, &cacheScreen, &ExistScreen})
        std::erase_if(*list, [&](const auto& e) { return e.get() == &screen || !e; });
    if (currentScreen.get() == &screen) currentScreen = nullptr;
}

}  // namespace GamePlugins
