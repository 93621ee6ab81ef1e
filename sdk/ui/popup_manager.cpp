/*
 * Keeps the one persistent popup manager: creates it from a template on first need, holds the
 * stack and cache that BasePopup reads and changes, and sets the backdrop, canvas order and camera
 * around them. Instance may create the manager while CheckInstance only looks it up, so code that
 * must not bring one to life uses the second. The awake step is what fills instance_.
 */
#include "sdk/ui/popup_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "sdk/ui/ui_messages.h"

namespace GamePlugins {

PopupManager* PopupManager::CheckInstance() { return instance_.get(); }

PopupManager* PopupManager::Instance() {
    if (PopupManager* m = instance_.get()) return m;
    if (!engine::World::exists()) return nullptr;
    engine::World& w = engine::World::current();
    // Asked for from inside the manager's own creation (a popup of its template waking first).
    if (PopupManager* m = w.findFirst<PopupManager>()) return m;
    std::shared_ptr<const engine::Template> t = engine::loadTemplate(std::string(templatePath));
    if (!t) {
        engine::log::error("mysdk: PopupManager: no template \"" + std::string(templatePath) + "\"");
        return nullptr;
    }
    // The return value is not needed: the new manager enters itself in instance_ when it wakes.
    w.instantiate(*t);
    return instance_.get();
}

void PopupManager::awake() {
    if (instance_ && instance_.get() != this) {
        // The first manager stays; a second one removes itself before it touches any shared state.
        world().destroy(&gameObject());
        return;
    }
    instance_ = this;
    if (transparent) mTransparentTrans = &transparent->transform();
    // The order found here is the one ResetOrder goes back to, which DoHide asks for after each
    // hidden popup.
    if (canvas) defaultSortingOrder = canvas->sortingOrder;
    if (engine::Camera* cam = popupCamera.get())
        if (engine::Camera* main = engine::Camera::main()) cam->orthographicSize = main->orthographicSize;
    collectExistingPopups();
    world().dontDestroyOnLoad(&gameObject());
}

void PopupManager::onDestroy() {
    // A surplus manager going away must not clear the pointer to the first.
    if (instance_.get() == this) instance_ = nullptr;
}

void PopupManager::collectExistingPopups() {
    cachePopup.clear();
    if (!parent) return;
    for (engine::Transform* child : parent->children())
        if (BasePopup* popup = child->gameObject().getComponent<BasePopup>()) {
            // Popups already placed under the parent start inactive and cached, ready for a first
            // show.
            child->gameObject().setActive(false);
            cachePopup.push_back(popup);
        }
}

void PopupManager::removeFromCache(const BasePopup& popup) {
    std::erase_if(cachePopup, [&](const engine::Ref<BasePopup>& e) { return e.get() == &popup || !e; });
}

void PopupManager::ChangeTransparentOrder(engine::Transform& popup, bool isShow) {
    engine::Transform* backdrop = mTransparentTrans.get();
    if (!backdrop) return;
    if (isShow) {
        // For a popup at index 5 the backdrop goes to 4.
        backdrop->setSiblingIndex(popup.siblingIndex() - 1);
        backdrop->gameObject().setActive(usingDefaultTransparent);
    } else if (popupStacks.size() >= 2) {
        // Two entries, with the hiding popup still counted, leave one open: from index 5 the
        // backdrop goes to 3 to sit under that one.
        backdrop->setSiblingIndex(popup.siblingIndex() - 2);
    } else {
        backdrop->gameObject().setActive(false);
    }
}

void PopupManager::ForceHideAll() {
    engine::log::info(std::string(messages::popupHideAll) + gameObject().name);
    while (!popupStacks.empty()) {
        BasePopup* p = popupStacks.back().get();
        // Popped before Hide, so the loop ends even while hide clips are still running.
        popupStacks.pop_back();
        if (p) p->Hide({}, false);
    }
}

bool PopupManager::SequenceHidePopup() {
    if (!popupStacks.empty()) {
        if (BasePopup* p = popupStacks.back().get()) p->Hide({}, false);
    } else if (transparent) {
        transparent->setActive(false);
    }
    // Still true while the last popup plays its hide clip, since it leaves the stack only in
    // DoHide.
    return !popupStacks.empty();
}

void PopupManager::SetSortingOrder(int order) {
    if (canvas) canvas->sortingOrder = order;
}

void PopupManager::ResetOrder() { SetSortingOrder(defaultSortingOrder); }

void PopupManager::ActiveCamera() {
    engine::Camera* cam = popupCamera.get();
    // Without a popup camera the canvas keeps the camera it has.
    if (!cam) return;
    cam->gameObject().setActive(true);
    if (canvas) canvas->worldCamera = cam;
}

void PopupManager::DisableCamera() {
    if (engine::Camera* cam = popupCamera.get()) cam->gameObject().setActive(false);
    if (canvas) canvas->worldCamera = nullptr;
}

}  // namespace GamePlugins
