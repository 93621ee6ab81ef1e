#pragma once
// A full-screen page of the SDK, held by the persistent ScreenManager in a stack of its own.
// Showing a screen sends the current one to the background; finishing the current one brings
// the one below it back. While a popup is open over the current screen, its controls are off
// (`onDisableControl`) and they come back with the last popup's close (`onEnableControl`).
//
// The base creation, enable and start steps count themselves in `flagCheckFollow`: a derived
// screen that overrides `awake` or `onEnable` must call this class's step, and one that does
// not raises std::logic_error when it starts.
#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/core/reflect.h"
#include "sdk/ui/screen_status.h"
#include "sdk/ui/ui_clips.h"

namespace GamePlugins {

class BaseScreen : public engine::Component {
public:
    using Super = engine::Component;
    using Stack = std::vector<engine::Ref<BaseScreen>>;  // back() is the top

    engine::Ref<engine::Animation> screenanimation;
    engine::ResourceRef<engine::AnimationClip> showAnimationClip, hideAnimationClip;
    bool isCache = false;
    ScreenStatus screenStatus = ScreenStatus::Foreground;
    int lifecycleStatus = 0;  // reset to 0 when the screen is enabled
    bool isCallShow = false;  // shown
    int mSortOrder = 0;
    Stack* refStacks = nullptr;
    Action hideCompletedCallback, showCompletedCallback;
    bool isAniShow = false, isAniHide = false;
    int flagCheckFollow = 0;  // counts the base creation, enable and start steps
    bool isCallOncreate = false;

    static void reflect(engine::Fields<BaseScreen>& f) {
        f("showAnimationClip", &BaseScreen::showAnimationClip, {.about = "clip played as the screen shows"})(
            "hideAnimationClip", &BaseScreen::hideAnimationClip, {.about = "clip played as it hides"})(
            "isCache", &BaseScreen::isCache, {.about = "when finished, kept inactive for reuse instead of destroyed"})(
            "isAniShow", &BaseScreen::isAniShow, {.about = "play the show clip"})(
            "isAniHide", &BaseScreen::isAniHide, {.about = "play the hide clip (and the show clip on every show)"});
    }

    engine::Transform& mTransform() const { return transform(); }

    // Hooks; each base hook logs its line.
    virtual void onCreateScreen();
    virtual void onShowScreen();
    virtual void onHideScreen();
    virtual void onDestroyScreen();
    virtual void onEnableControl();
    virtual void onDisableControl();

    // Makes this the current screen, the current one going to the background; with
    // `withAnimation` (or `isAniHide`) the show clip plays before `showCompleted`.
    void Show(bool withAnimation = false, Action showCompleted = {}, Action hideCompleted = {});
    // To the background (kept in the stack, inactive).
    void Hide(Action hideCompleted = {});
    // Out of the stack for good (or into the cache when `isCache`); the screen below comes back.
    void Finish(Action hideCompleted = {});
    void GotoForeground();
    void gotoBackground();
    void Destroy();
    int SortOrder() const { return mSortOrder; }
    void ChangeSortOrder(int newSortOrder);
    void OnShowFinish();

protected:
    void awake() override;
    void onEnable() override;
    void start() override;

private:
    void setUp();
    void pushCurrScreenToBg();
    void animateHide();
    void hideFinished();
    void removeFromStack();
    unsigned turn_ = 0;
};

}  // namespace GamePlugins
