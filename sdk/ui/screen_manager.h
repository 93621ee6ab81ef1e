#pragma once
// The one persistent owner of the SDK's screens: their canvas and parent, the stack of screens
// (the top is the current one), the cache of finished screens kept for reuse and the list of
// every screen it knows. Made on first use, it survives scene loads; a second one destroys itself.
//
// Screens of a class T are found and made by type: T names its template with
//     static constexpr std::string_view screenName = "TmpScreen";   // "Screen/TmpScreen"
// and a class without a template is made as a bare object carrying T.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "sdk/ui/ui_lookup.h"
#include "sdk/ui/base_screen.h"

namespace GamePlugins {

class ScreenManager : public engine::Component {
public:
    using Super = engine::Component;

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Transform> parent;
    engine::Ref<BaseScreen> currentScreen;
    std::string pathScreens = "Screen";
    std::vector<engine::ResourceRef<engine::Template>> listScreens;
    BaseScreen::Stack screenStacks, cacheScreen, ExistScreen;
    int defaultSortingOrder = 0;

    static void reflect(engine::Fields<ScreenManager>& f) {
        f("canvas", &ScreenManager::canvas, {.about = "the screens' canvas; its own when not set"})(
            "parent", &ScreenManager::parent, {.about = "where screens live; the manager itself when not set"})(
            "pathScreens", &ScreenManager::pathScreens, {.about = "resource folder of the screen templates"})(
            "listScreens", &ScreenManager::listScreens, {.about = "screen templates loaded with the manager"});
    }

    // The manager; made as a persistent object with its canvas when there is none.
    static ScreenManager* Instance();
    // The manager, or null.
    static ScreenManager* CheckInstance();

    // A popup opened over the current screen: its controls go off.
    void showPopup();
    // The last popup closed: the current screen's controls come back.
    void hidePopup();
    void SetSortingOrder(int order);
    void ResetOrder();
    // Forgets a screen that is being destroyed.
    void forget(const BaseScreen& screen);

    // A screen of class T that the manager knows, or null.
    template <class T>
    T* CheckExistScreen() {
        if (T* s = Contains<T>(screenStacks)) return s;
        if (T* s = Contains<T>(cacheScreen)) return s;
        return Contains<T>(ExistScreen);
    }
    // A new screen of class T under `parent`, from its template or bare.
    template <class T>
    T* CheckInstanceScreen() {
        engine::GameObject* object = nullptr;
        if (auto t = LoadResource<T>()) object = world().instantiate(*t, parent.get());
        else {
            object = world().createObject(std::string(T::screenName), parent.get());
            object->addComponent<T>();
        }
        T* screen = object->getComponent<T>();
        if (screen) ExistScreen.push_back(screen);
        return screen;
    }
    template <class T>
    static T* Contains(const BaseScreen::Stack& list) {
        return lastOfType<T>(list);
    }
    template <class T>
    static T* IsOfType(BaseScreen* entry) {
        return dynamic_cast<T*>(entry);
    }
    template <class T>
    std::shared_ptr<const engine::Template> LoadResource() {
        return loadListedTemplate(listScreens, pathScreens + "/" + std::string(T::screenName));
    }

protected:
    void awake() override;
    void onDestroy() override;

private:
    static inline engine::Ref<ScreenManager> mInstance;
};

}  // namespace GamePlugins
