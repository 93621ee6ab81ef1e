#pragma once
// A modal popup of the SDK. Every popup lives under the one persistent PopupManager and shares
// its stack of open popups: the top entry draws last, with the manager's dimming backdrop just
// below it. Showing and hiding play the popup's optional clips; the steps after a clip run
// through the deferred-callback queue once the clip's length has passed. A popup is hidden (not
// in the stack; inactive, or destroyed unless `isCache`) or shown (in the stack).
//
// Derived popups override the hooks (each base hook logs its line) and may override `awake`,
// the creation step, calling this one first.
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/core/reflect.h"
#include "sdk/ui/ui_clips.h"

namespace GamePlugins {

class PopupManager;

class BasePopup : public engine::Component {
public:
    using Super = engine::Component;
    using Stack = std::vector<engine::Ref<BasePopup>>;  // back() is the top

    engine::Ref<engine::Animation> popAnimation;  // fetched at creation
    engine::ResourceRef<engine::AnimationClip> showAnimationClip, hideAnimationClip;
    bool isCache = false;  // when hidden, kept inactive in the manager's cache instead of destroyed
    bool isShowed = false;
    int mSortOrder = 0;            // the sibling index under its parent: its drawing order
    Stack* refStacks = nullptr;    // the manager's stack of open popups, once set up
    Action hideCompletedCallback, showCompletedCallback;
    bool isCallOncreate = false;   // onCreatePopup has run

    static void reflect(engine::Fields<BasePopup>& f) {
        f("showAnimationClip", &BasePopup::showAnimationClip, {.about = "clip played as the popup shows"})(
            "hideAnimationClip", &BasePopup::hideAnimationClip,
            {.about = "clip played as it hides; it is gone when the clip ends"})(
            "isCache", &BasePopup::isCache, {.about = "when hidden, kept inactive for reuse instead of destroyed"});
    }

    bool isQueueShow() const { return isQueueShow_; }
    engine::Transform& mTransform() const { return transform(); }

    // Hooks.
    virtual void onCreatePopup();
    virtual void onShowPopup();
    virtual void onHidePopup();
    virtual void onDestroyPopup();
    virtual void OnShowFinish();
    virtual void OnCloseClick();

    // Shows the popup on top of the open ones; with `overlay` false the open ones are hidden
    // first and this one's show clip waits for their hide clips. Showing a shown popup replays
    // its show clip and brings it to the top; the callbacks given then are ignored.
    // `isRenderCamera` is accepted and not used.
    void Show(Action showCompletedCallback = {}, Action hideCompletedCallback = {}, bool overlay = true,
              bool isRenderCamera = false);
    void Hide(Action hideCompletedCallback = {}, bool isRenderCamera = false);
    int SortOrder() const { return mSortOrder; }
    // Unless -1: the sibling index, kept in `mSortOrder`.
    void ChangeSortOrder(int newSortOrder);

    void Reshow();
    void AnimateShow();
    void AnimateHide();
    void DoHide();
    // Takes the entry of sort order `order` out of `stack` and puts it back on top; the others
    // keep their order with consecutive sort orders from the lowest.
    void MoveElementToTopStack(Stack& stack, int order);
    // Hides every open popup, adding each one's hide clip length to `waitTime`.
    void ForceHideAllCurrent(float& waitTime);

    float showClipLength() const { return ShowHideClips::length(popAnimation.get(), showAnimationClip); }
    float hideClipLength() const { return ShowHideClips::length(popAnimation.get(), hideAnimationClip); }

protected:
    // The creation step.
    void awake() override;

private:
    // Step 1 of creation: the clip player, transform, sort order and the manager's stack.
    void setUp();
    void runOnCreate();
    bool inStack() const;
    BasePopup* top() const;
    // Every show or hide starts a new turn; a step queued in an earlier turn does nothing, so a
    // popup shown while its hide clip runs is not hidden when that clip ends.
    void queueStep(float delaySeconds, void (BasePopup::*step)());

    bool isQueueShow_ = false;
    unsigned turn_ = 0;
    // A popup shown without overlay is hiding the open ones.
    static inline bool replacingAll_ = false;
};

}  // namespace GamePlugins
