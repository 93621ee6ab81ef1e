#pragma once
// The one persistent owner of the SDK's popups: the popup canvas (drawn above the game's), the
// transform they live under, the stack of open popups, the cache of hidden ones kept for reuse,
// the dimming backdrop that sits just below the top popup, and the canvas's sorting order. It is
// made from the template "Popup/PopupManager" the first time it is asked for, survives scene
// loads, and a second one destroys itself.
//
// Popups of a class T are found, made and reused by type: T names its template with
//     static constexpr std::string_view popupName = "PopupSample";   // "Popup/PopupSample"
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/scene/camera.h"
#include "engine/ui/canvas.h"
#include "sdk/ui/ui_lookup.h"
#include "sdk/ui/base_popup.h"

namespace GamePlugins {

class PopupManager : public engine::Component {
public:
    using Super = engine::Component;
    static constexpr std::string_view templatePath = "Popup/PopupManager";

    engine::Ref<engine::Camera> popupCamera;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Transform> parent;       // where popups live
    engine::Ref<engine::GameObject> transparent;  // the dimming backdrop
    bool isCache = false;
    bool usingDefaultTransparent = true;          // the backdrop shows with a popup
    std::string pathPopups = "Popup";             // the resource folder of popup templates
    bool isShowOverPop = false;                   // popups below the top one stay visible
    std::vector<engine::ResourceRef<engine::Template>> listPopups;
    engine::Ref<engine::Transform> mTransparentTrans;
    BasePopup::Stack popupStacks;
    BasePopup::Stack popupQueueShow;
    BasePopup::Stack cachePopup;
    int defaultSortingOrder = 0;

    static void reflect(engine::Fields<PopupManager>& f) {
        f("popupCamera", &PopupManager::popupCamera, {.about = "camera for popups, on only after ActiveCamera"})(
            "canvas", &PopupManager::canvas, {.about = "the popup canvas; ResetOrder restores its first sorting order"})(
            "parent", &PopupManager::parent, {.about = "where popups live"})(
            "transparent", &PopupManager::transparent, {.about = "the dimming backdrop kept just below the top popup"})(
            "isCache", &PopupManager::isCache, {.about = "not read: each popup's own isCache decides"})(
            "usingDefaultTransparent", &PopupManager::usingDefaultTransparent,
            {.about = "the backdrop shows with a popup"})(
            "pathPopups", &PopupManager::pathPopups, {.about = "resource folder of the popup templates"})(
            "isShowOverPop", &PopupManager::isShowOverPop, {.about = "popups below the top one stay visible"})(
            "listPopups", &PopupManager::listPopups, {.about = "popup templates loaded with the manager"});
    }

    // The manager, made from its template when there is none; null only when the content has no
    // such template (an error is logged).
    static PopupManager* Instance();
    // The manager, or null.
    static PopupManager* CheckInstance();

    void onShowPopup(BasePopup& popup) { ChangeTransparentOrder(popup.transform(), true); }
    void onHidePopup(BasePopup& popup) { ChangeTransparentOrder(popup.transform(), false); }
    // Showing: the backdrop just below `popup`; hiding: below the one beneath it, or gone.
    void ChangeTransparentOrder(engine::Transform& popup, bool isShow);
    void ForceHideAll();
    // Hides the top popup; returns whether popups are still open.
    bool SequenceHidePopup();
    void SetSortingOrder(int order);
    void ResetOrder();
    void ActiveCamera();
    void DisableCamera();
    // Takes a popup out of the cache list (it is being shown).
    void removeFromCache(const BasePopup& popup);

    // The open or cached popup of class T, or one made from its template; then shown.
    template <class T>
    T* showPopup(Action shown = {}, Action hidden = {}, bool overlay = true) {
        T* popup = CheckInstancePopupPrebab<T>();
        if (popup) popup->Show(std::move(shown), std::move(hidden), overlay, false);
        return popup;
    }
    // A new popup of class T from its template, shown, whatever is open or cached.
    template <class T>
    T* showNewPopup(Action shown = {}, Action hidden = {}, bool overlay = true) {
        T* popup = CreateNewInstance<T>();
        if (popup) popup->Show(std::move(shown), std::move(hidden), overlay, false);
        return popup;
    }
    // Hides the open popup of class T nearest the top; false when none is open.
    template <class T>
    bool hidePopup(Action hidden = {}) {
        T* popup = Contains<T>(popupStacks);
        if (popup) popup->Hide(std::move(hidden), false);
        return popup != nullptr;
    }
    // Hides every open popup of class T.
    template <class T>
    int hideNewPopup() {
        std::vector<T*> open;
        for (const auto& e : popupStacks)
            if (T* p = IsOfType<T>(e.get())) open.push_back(p);
        for (T* p : open) p->Hide({}, false);
        return static_cast<int>(open.size());
    }
    template <class T>
    T* CreateNewInstance() {
        auto t = LoadResource<T>();
        if (!t || !parent) {
            engine::log::error("mysdk: PopupManager has no template " + pathPopups + "/" + std::string(T::popupName));
            return nullptr;
        }
        engine::GameObject* object = world().instantiate(*t, parent.get());
        T* popup = object->getComponent<T>();
        if (!popup) {
            engine::log::error("mysdk: " + pathPopups + "/" + std::string(T::popupName) + " holds no popup of its class");
            world().destroy(object);
        }
        return popup;
    }
    // The open popup of class T, else a cached one, else a new one.
    template <class T>
    T* CheckInstancePopupPrebab() {
        if (T* p = Contains<T>(popupStacks)) return p;
        if (T* p = Contains<T>(cachePopup)) return p;
        return CreateNewInstance<T>();
    }
    template <class T>
    static T* Contains(const BasePopup::Stack& list) {
        return lastOfType<T>(list);
    }
    template <class T>
    static T* IsOfType(BasePopup* entry) {
        return dynamic_cast<T*>(entry);
    }
    // The template of class T: one of `listPopups` with its name, else "<pathPopups>/<name>".
    template <class T>
    std::shared_ptr<const engine::Template> LoadResource() {
        return loadListedTemplate(listPopups, pathPopups + "/" + std::string(T::popupName));
    }

protected:
    void awake() override;
    void onDestroy() override;

private:
    // Every popup already under `parent` is deactivated and cached.
    void collectExistingPopups();
    static inline engine::Ref<PopupManager> instance_;
};

}  // namespace GamePlugins
