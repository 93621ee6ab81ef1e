/*
 * Moves screens between foreground, background and removal. Show sends the current screen away
 * through Hide, becomes the manager's currentScreen and goes on top of the shared stack; Finish
 * takes a screen out and lets the one below return through GotoForeground. Hide and Finish share
 * animateHide and hideFinished, where the screenStatus set beforehand decides between waiting and
 * leaving. A step queued by Show or animateHide carries turn_ and does nothing once a later show
 * or hide has raised it.
 */
#include "sdk/ui/base_screen.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "sdk/ui/screen_manager.h"
#include "sdk/ui/ui_messages.h"

namespace GamePlugins {

namespace msg = messages;

void BaseScreen::onCreateScreen() { logStep(msg::screenCreatedHook, *this); }
void BaseScreen::onShowScreen() { logStep(msg::screenShownHook, *this); }
void BaseScreen::onHideScreen() { logStep(msg::screenHiddenHook, *this); }
void BaseScreen::onDestroyScreen() { logStep(msg::screenDestroyedHook, *this); }
void BaseScreen::onEnableControl() { logStep(msg::screenEnableControlHook, *this); }
void BaseScreen::onDisableControl() { logStep(msg::screenDisableControlHook, *this); }

void BaseScreen::awake() {
    ++flagCheckFollow;
    setUp();
}

void BaseScreen::onEnable() {
    ++flagCheckFollow;
    lifecycleStatus = 0;
}

void BaseScreen::start() {
    ++flagCheckFollow;
    // Waking counts 1, the first enable 2 and this step 3, so an override that skips one base step
    // leaves 2 here.
    if (flagCheckFollow <= 2) throw std::logic_error(std::string(msg::screenFlowError));
    if (ScreenManager* manager = ScreenManager::Instance()) refStacks = &manager->screenStacks;
    // A screen that starts without a Show call shows itself; Show sets isCallShow, so one that is
    // already shown is not shown twice.
    if (!isCallShow) Show();
}

void BaseScreen::setUp() {
    screenanimation = getComponent<engine::Animation>();
    mSortOrder = transform().siblingIndex();
    if (ScreenManager* manager = ScreenManager::CheckInstance()) refStacks = &manager->screenStacks;
    ShowHideClips{showAnimationClip, hideAnimationClip}.registerWith(screenanimation.get());
    // setUp runs at waking and again in Show; the flag keeps the creation hook to one run.
    if (!isCallOncreate) {
        isCallOncreate = true;
        onCreateScreen();
    }
}

void BaseScreen::Show(bool withAnimation, Action showCompleted, Action hideCompleted) {
    logStep(msg::screenShow, *this);
    ScreenManager* manager = ScreenManager::Instance();
    if (!manager) return;
    if (manager->currentScreen.get() == this) {
        engine::log::info(std::string(msg::screenShowCurrent));
        return;
    }
    setUp();
    refStacks = &manager->screenStacks;
    isCallShow = true;
    isAniShow = withAnimation ? true : isAniHide;
    gameObject().setActive(true);
    screenStatus = ScreenStatus::Foreground;
    showCompletedCallback = std::move(showCompleted);
    hideCompletedCallback = std::move(hideCompleted);
    // Must come before currentScreen is set: pushCurrScreenToBg finds the screen to hide through
    // it, and it still names the old one here.
    if (!refStacks->empty()) pushCurrScreenToBg();
    manager->currentScreen = this;
    BaseScreen* below = nullptr;
    for (auto it = refStacks->rbegin(); it != refStacks->rend() && !below; ++it)
        if (it->get() != this) below = it->get();
    // A screen already in the stack moves to the top instead of being entered twice.
    removeFromStack();
    std::erase_if(manager->cacheScreen, [this](const auto& e) { return e.get() == this || !e; });
    refStacks->push_back(this);
    // With 3 below and 1 of its own the screen gets 4.
    ChangeSortOrder((below ? std::max(below->SortOrder(), SortOrder()) : SortOrder()) + 1);
    ++turn_;
    if (isAniShow && ShowHideClips::play(screenanimation.get(), showAnimationClip)) {
        engine::Ref<BaseScreen> self(this);
        runLater(*this, ShowHideClips::length(screenanimation.get(), showAnimationClip), [self, turn = turn_] {
            if (self->turn_ == turn) self->OnShowFinish();
        });
    } else {
        OnShowFinish();
    }
    // Runs at once, while a show clip may still be playing; OnShowFinish is the step that waits
    // for the clip.
    onShowScreen();
}

void BaseScreen::OnShowFinish() {
    if (showCompletedCallback) showCompletedCallback();
}

void BaseScreen::pushCurrScreenToBg() {
    logStep(msg::screenPushCurrentToBackground, *this);
    ScreenManager* manager = ScreenManager::CheckInstance();
    if (BaseScreen* current = manager ? manager->currentScreen.get() : nullptr; current && current != this) current->Hide();
}

void BaseScreen::Hide(Action hideCompleted) {
    logStep(msg::screenHide, *this);
    hideCompletedCallback = std::move(hideCompleted);
    screenStatus = ScreenStatus::Background;
    // For a screen that is not shown or not active, only the stored callback and the status
    // change: no clip plays and the callback is not called here.
    if (isCallShow && gameObject().activeInHierarchy()) {
        isCallShow = false;
        animateHide();
    }
}

void BaseScreen::Finish(Action hideCompleted) {
    logStep(msg::screenFinish, *this);
    hideCompletedCallback = std::move(hideCompleted);
    screenStatus = ScreenStatus::Destroy;
    if (isCallShow) {
        isCallShow = false;
        animateHide();
    }
}

void BaseScreen::animateHide() {
    ++turn_;
    if (isAniHide && ShowHideClips::play(screenanimation.get(), hideAnimationClip) && !world().time().paused()) {
        engine::Ref<BaseScreen> self(this);
        runLater(*this, ShowHideClips::length(screenanimation.get(), hideAnimationClip), [self, turn = turn_] {
            if (self->turn_ == turn) self->hideFinished();
        });
        return;
    }
    hideFinished();
}

// A hidden screen waits in the background; a finished one leaves the stack and the one below
// becomes current again.
void BaseScreen::hideFinished() {
    onHideScreen();
    // Copied now, because Destroy below may give up this object while the callback is still due as
    // the last step.
    Action done = hideCompletedCallback;
    ScreenManager* manager = ScreenManager::CheckInstance();
    if (screenStatus == ScreenStatus::Background) {
        gotoBackground();
    } else {
        removeFromStack();
        // Cleared only when this is the current screen. Finishing another one leaves currentScreen
        // set, so the block further down brings nothing back.
        if (manager && manager->currentScreen.get() == this) manager->currentScreen = nullptr;
        // A cached screen does not pass through Destroy, so its onDestroyScreen hook does not run.
        if (isCache) {
            gameObject().setActive(false);
            if (manager) manager->cacheScreen.push_back(this);
        } else {
            Destroy();
        }
        if (manager && !manager->currentScreen && !manager->screenStacks.empty())
            if (BaseScreen* next = manager->screenStacks.back().get()) {
                // GotoForeground only wakes the screen and plays its clip; making it current is
                // left to this line.
                manager->currentScreen = next;
                next->GotoForeground();
            }
    }
    if (done) done();
}

void BaseScreen::gotoBackground() {
    logStep(msg::screenToBackground, *this);
    gameObject().setActive(false);
    if (ScreenManager* manager = ScreenManager::CheckInstance()) manager->ResetOrder();
}

void BaseScreen::GotoForeground() {
    logStep(msg::screenToForeground, *this);
    gameObject().setActive(true);
    isCallShow = true;
    screenStatus = ScreenStatus::Foreground;
    ShowHideClips::play(screenanimation.get(), showAnimationClip);
    engine::Ref<BaseScreen> self(this);
    // The stored callback is not cleared after use, so the one given to the last Show runs again
    // when the screen comes back this way.
    runLater(*this, ShowHideClips::length(screenanimation.get(), showAnimationClip), [self] { self->OnShowFinish(); });
}

void BaseScreen::Destroy() {
    logStep(msg::screenDestroy, *this);
    onDestroyScreen();
    // Destroy is public and can be called directly, so it clears the stack itself; after
    // hideFinished there is no entry of this screen left to erase.
    removeFromStack();
    if (ScreenManager* manager = ScreenManager::CheckInstance()) manager->forget(*this);
    world().destroy(&gameObject());
}

void BaseScreen::removeFromStack() {
    if (refStacks) std::erase_if(*refStacks, [this](const auto& e) { return e.get() == this || !e; });
}

void BaseScreen::ChangeSortOrder(int newSortOrder) {
    if (newSortOrder == -1) return;
    transform().setSiblingIndex(newSortOrder);
    mSortOrder = newSortOrder;
}

}  // namespace GamePlugins
