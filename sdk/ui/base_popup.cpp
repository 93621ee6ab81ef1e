/*
 * Runs a popup's life as two chains: Show leads through AnimateShow to OnShowFinish, and Hide
 * through AnimateHide to DoHide. When a clip plays, queueStep holds the last step back until the
 * clip has ended; without one that step runs at once. The popups share the manager's one stack
 * through refStacks, and a popup hidden on its own stays in it until DoHide. The turn_ counter
 * decides whether a queued step still counts, so a new show or hide raises it before queueing
 * anything.
 */
#include "sdk/ui/base_popup.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "sdk/ui/popup_manager.h"
#include "sdk/ui/screen_manager.h"
#include "sdk/ui/ui_messages.h"

namespace GamePlugins {

namespace msg = messages;

void BasePopup::onCreatePopup() { logStep(msg::popupCreated, *this); }
void BasePopup::onShowPopup() { logStep(msg::popupShownHook, *this); }
void BasePopup::onHidePopup() { logStep(msg::popupHiddenHook, *this); }
void BasePopup::onDestroyPopup() { logStep(msg::popupDestroyedHook, *this); }

void BasePopup::awake() {
    setUp();
    ShowHideClips{showAnimationClip, hideAnimationClip}.registerWith(popAnimation.get());
    isQueueShow_ = false;
    // Show may have run the creation hook already, before this popup woke; the flag keeps it to
    // one run.
    if (!isCallOncreate) runOnCreate();
}

void BasePopup::setUp() {
    popAnimation = getComponent<engine::Animation>();
    mSortOrder = transform().siblingIndex();
    if (PopupManager* manager = PopupManager::Instance()) refStacks = &manager->popupStacks;
}

void BasePopup::runOnCreate() {
    isCallOncreate = true;
    onCreatePopup();
}

bool BasePopup::inStack() const {
    return refStacks && std::any_of(refStacks->begin(), refStacks->end(), [this](const auto& e) { return e.get() == this; });
}

BasePopup* BasePopup::top() const { return refStacks && !refStacks->empty() ? refStacks->back().get() : nullptr; }

// A step queued in turn 3 finds turn_ at 4 after a new show or hide and is dropped. A null self,
// for a popup that is gone, is skipped too.
void BasePopup::queueStep(float delaySeconds, void (BasePopup::*step)()) {
    engine::Ref<BasePopup> self(this);
    runLater(*this, delaySeconds, [self, step, turn = turn_] {
        if (BasePopup* p = self.get(); p && p->turn_ == turn) (p->*step)();
    });
}

void BasePopup::Show(Action showCompleted, Action hideCompleted, bool overlay, bool) {
    logStep(msg::popupShow, *this);
    if (!refStacks) setUp();
    PopupManager* manager = PopupManager::CheckInstance();
    if (!refStacks || !manager) return;
    ScreenManager* screens = ScreenManager::CheckInstance();
    // Tested before the push below: only the first popup to open meets an empty stack, so the
    // screens are told once and not per popup.
    if (screens && refStacks->empty()) screens->showPopup();
    if (!isCallOncreate) runOnCreate();
    isQueueShow_ = false;
    if (isShowed) {
        Reshow();
        if (refStacks->size() >= 2 && top()->SortOrder() != SortOrder()) {
            MoveElementToTopStack(*refStacks, SortOrder());
            manager->onShowPopup(*this);  // the backdrop follows it to the top
        }
        return;
    }
    ++turn_;
    showCompletedCallback = std::move(showCompleted);
    hideCompletedCallback = std::move(hideCompleted);
    float wait = 0;
    isShowed = true;
    if (!overlay && !refStacks->empty()) {
        // The screen's controls stay off: this popup takes the others' place.
        replacingAll_ = true;
        // Each hide clip adds to the wait: two of 0.3 and 0.2 seconds make 0.5, though they start
        // together. Hides without a clip finish inside this call, under the flag; later ones find
        // this popup in the stack and so leave the screens alone too.
        ForceHideAllCurrent(wait);
        replacingAll_ = false;
    }
    if (!manager->isShowOverPop && top() && top() != this) top()->gameObject().setActive(false);
    // A reused popup may sit below the open ones: it goes above the one that was on top.
    BasePopup* below = top() != this ? top() : nullptr;
    // A popup shown again during its hide clip is still in the stack and must not be entered
    // twice.
    if (!inStack()) {
        manager->removeFromCache(*this);
        refStacks->push_back(this);
    }
    // Above both its own index and the one below: with 4 below and 2 of its own it gets 5.
    ChangeSortOrder((below ? std::max(below->SortOrder(), SortOrder()) : SortOrder()) + 1);
    gameObject().setActive(true);
    if (wait != 0) queueStep(wait, &BasePopup::AnimateShow);
    else AnimateShow();
    onShowPopup();
}

void BasePopup::AnimateShow() {
    logStep(msg::popupAnimateShow, *this);
    gameObject().setActive(true);
    // A clip of 0.4 seconds leads to OnShowFinish after 0.5; with no clip the callback runs before
    // the manager is told of the popup.
    if (ShowHideClips::play(popAnimation.get(), showAnimationClip)) queueStep(showClipLength() + 0.1f, &BasePopup::OnShowFinish);
    else OnShowFinish();
    if (PopupManager* manager = PopupManager::CheckInstance()) manager->onShowPopup(*this);
}

void BasePopup::Reshow() {
    logStep(msg::popupReshow, *this);
    // Without a clip nothing is queued, so the stored callback does not run again.
    if (ShowHideClips::play(popAnimation.get(), showAnimationClip)) queueStep(showClipLength(), &BasePopup::OnShowFinish);
    if (PopupManager* manager = PopupManager::CheckInstance()) manager->onShowPopup(*this);
}

void BasePopup::OnShowFinish() {
    logStep(msg::popupShowFinish, *this);
    if (showCompletedCallback) showCompletedCallback();
}

void BasePopup::Hide(Action hideCompleted, bool) {
    logStep(msg::popupHide, *this);
    hideCompletedCallback = std::move(hideCompleted);
    // A popup already hidden starts no new turn, so a DoHide waiting for its clip stays valid; the
    // hook below runs either way.
    if (isShowed) {
        isShowed = false;
        ++turn_;
        AnimateHide();
    }
    onHidePopup();
}

void BasePopup::OnCloseClick() { Hide({}, false); }

void BasePopup::AnimateHide() {
    logStep(msg::popupAnimateHide, *this);
    if (PopupManager* manager = PopupManager::CheckInstance()) manager->onHidePopup(*this);
    // While time is paused the popup goes at once instead of waiting for the clip.
    if (ShowHideClips::play(popAnimation.get(), hideAnimationClip) && !world().time().paused()) {
        queueStep(hideClipLength(), &BasePopup::DoHide);
        return;
    }
    DoHide();
}

void BasePopup::DoHide() {
    logStep(msg::popupDoHide, *this);
    onDestroyPopup();
    // Entries above this one are set aside and put back in order: hiding B in A, B, C moves C
    // over, drops B and pushes C again. After a hide-all this popup is out already and the stack
    // is left alone.
    if (refStacks && inStack()) {
        Stack above;
        while (!refStacks->empty()) {
            engine::Ref<BasePopup> e = refStacks->back();
            refStacks->pop_back();
            if (e.get() == this) break;
            above.push_back(e);
        }
        while (!above.empty()) {
            refStacks->push_back(above.back());
            above.pop_back();
        }
    }
    PopupManager* manager = PopupManager::CheckInstance();
    if (isCache) {
        gameObject().setActive(false);
        if (manager) {
            if (std::any_of(manager->cachePopup.begin(), manager->cachePopup.end(), [this](const auto& e) { return e.get() == this; }))
                engine::log::info(std::string(msg::popupDoHide) + gameObject().name + std::string(msg::popupCacheError));
            else
                manager->cachePopup.push_back(this);
        }
    } else if (gameObject().activeInHierarchy()) {
        world().destroy(&gameObject());
    }
    // Called through a copy, since the callback may show this popup again and replace the member
    // while it runs. It comes before top() is read, so a popup it opens counts as the next one and
    // the screens are not told that the last popup closed.
    if (Action done = hideCompletedCallback) done();
    if (manager) manager->ResetOrder();
    if (BasePopup* next = top()) {
        next->gameObject().setActive(true);
        ChangeSortOrder(next->SortOrder() + 1);
        if (manager) manager->onShowPopup(*next);
    } else if (ScreenManager* screens = ScreenManager::CheckInstance(); screens && !replacingAll_) {
        screens->hidePopup();
    }
}

void BasePopup::MoveElementToTopStack(Stack& stack, int order) {
    engine::log::info(std::string(msg::popupMoveToTop) + gameObject().name + ", order=" + std::to_string(order));
    PopupManager* manager = PopupManager::CheckInstance();
    BasePopup* aside = nullptr;
    Stack lower;
    int base = 0;
    while (!stack.empty()) {
        BasePopup* p = stack.back().get();
        stack.pop_back();
        if (!p) continue;
        if (!aside && p->SortOrder() == order) {
            aside = p;
        } else {
            lower.push_back(p);
            // Popping runs from top to bottom, so base ends as the order of the lowest popup that
            // stays. With orders 3, 5, 6 and 5 to be moved, base is 3, the others become 3 and 4,
            // and the moved one gets 5.
            base = p->SortOrder();
        }
    }
    int next = base;
    while (!lower.empty()) {
        BasePopup* p = lower.back().get();
        lower.pop_back();
        p->ChangeSortOrder(next++);
        if (manager && !manager->isShowOverPop) p->gameObject().setActive(false);
        stack.push_back(p);
    }
    if (!aside) return;
    aside->gameObject().setActive(true);
    aside->ChangeSortOrder(next);
    stack.push_back(aside);
}

void BasePopup::ForceHideAllCurrent(float& waitTime) {
    logStep(msg::popupHideAll, *this);
    while (refStacks && !refStacks->empty()) {
        BasePopup* p = refStacks->back().get();
        refStacks->pop_back();
        if (!p) continue;
        waitTime += p->hideClipLength();
        p->Hide({}, false);
    }
}

void BasePopup::ChangeSortOrder(int newSortOrder) {
    if (newSortOrder == -1) return;
    transform().setSiblingIndex(newSortOrder);
    mSortOrder = newSortOrder;
}

}  // namespace GamePlugins
