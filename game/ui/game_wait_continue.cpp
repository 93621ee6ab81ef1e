/*
 * Runs the continue offer: enabling the object starts the countdown and sets the level marks,
 * while the two buttons lead to an advertisement or a refusal. The countdown, the refusal and the
 * advertisement's answer can each settle the attempt, so they share isDecided: the first one sets
 * it and the others then do nothing. A loss goes through loseLevel and a reward through the answer
 * in ClickContinue, and both hand over to GameManager. Once an advertisement has started, the
 * countdown no longer loses the level.
 */
#include "game/ui/game_wait_continue.h"

#include <string>

#include "engine/anim/animation.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/flow/game_manager.h"
#include "game/flow/stage_controller.h"
#include "game/ui/hud_objects.h"
#include "game/ui/ui_controller.h"
#include "sdk/ads/ads_helper.h"
#include "sdk/services/fir_helper.h"

namespace {

using mygame::sdk::AD_State;
using mygame::sdk::AdsHelper;
using mygame::sdk::FIRhelper;

constexpr int countFrom = 5;

}  // namespace

void GameWaitContinue::reflect(engine::Fields<GameWaitContinue>& f) {
    f("btnContinue", &GameWaitContinue::btnContinue)("btnNoThask", &GameWaitContinue::btnNoThask)(
        "txtTimeCountDown", &GameWaitContinue::txtTimeCountDown)("bgContent", &GameWaitContinue::bgContent);
}

void GameWaitContinue::awake() {
    engine::Ref<GameWaitContinue> self(this);
    // The listener keeps a Ref and resolves it at each press, so a press after this component is
    // gone does nothing.
    if (btnContinue) btnContinue->onClick.addListener([self] {
        if (GameWaitContinue* s = self.get()) s->ClickContinue();
    });
    if (btnNoThask) btnNoThask->onClick.addListener([self] {
        if (GameWaitContinue* s = self.get()) s->ClickNo();
    });
}

void GameWaitContinue::onEnable() {
    startCoroutine(countDown());
    showLevelMarks();
}

// The first second shows 5 before the count starts, so the offer lasts six seconds.
engine::Co GameWaitContinue::countDown() {
    hud::setText(txtTimeCountDown, std::to_string(countFrom));
    co_await engine::wait(1);
    for (int i = countFrom;; --i) {
        hud::setText(txtTimeCountDown, std::to_string(i));
        if (i <= 0 && !isShowAds) {
            canClickAds = false;
            loseLevel();
        }
        // Returns right after showing 0, with no further wait: 5 is written at 0 s and again at 1
        // s, 4 at 2 s, and 0 at 6 s.
        if (i - 1 < 0) co_return;
        co_await engine::wait(1);
    }
}

void GameWaitContinue::showLevelMarks() {
    engine::Transform* marks = bgContent.get();
    if (!marks) return;
    int L = StageController::GetCurrentLevel();
    // The first and last children are left out, and child k stands for level k + 1: at level 3,
    // child 1 plays markDone, child 2 markCurrent and child 3 markAhead.
    for (int k = 1; k <= marks->childCount() - 2; ++k) {
        auto* clip = marks->child(k)->gameObject().getComponent<engine::Animation>();
        if (!clip) continue;
        clip->play(k + 1 < L ? markDone : k + 1 == L ? markCurrent : markAhead);
    }
}

void GameWaitContinue::ClickContinue() {
    if (!canClickAds || isDecided) return;
    engine::Ref<GameWaitContinue> self(this);
    // A show that failed, or whose end the network never reported, loses as a refusal does.
    auto decided = [self](AD_State state) {
        GameWaitContinue* s = self.get();
        if (!s || s->isDecided) return;
        if (state == AD_State::AD_REWARD_FAIL || state == AD_State::AD_SHOW_FAIL || state == AD_State::AD_SHOW_MISS_CB) {
            s->ClickNo();
        } else if (state == AD_State::AD_REWARD_OK) {
            s->isDecided = true;
            if (GameManager* gm = GameManager::Instance()) gm->GameContinue();
        }
    };
    AdsHelper* ads = AdsHelper::Instance;
    // Without an AdsHelper the -1 takes the path of a show that did not start: the popup appears
    // and the countdown can still lose the level.
    int shown = ads ? ads->showGift(StageController::GetTotalLevelPass(), std::string(placementContinue), decided) : -1;
    if (shown == 0) {
        isShowAds = true;
        return;
    }
    isShowAds = false;
    if (UIController* ui = Singleton<UIController>::Instance()) hud::setActive(ui->popupNoVariableAds, true);
    FIRhelper::logEvent(std::string(eventNoAds));
}

void GameWaitContinue::ClickNo() {
    if (isDecided) return;
    gameObject().setActive(false);
    FIRhelper::logEvent(std::string(eventRefused));
    loseLevel();
}

void GameWaitContinue::loseLevel() {
    if (isDecided) return;
    isDecided = true;
    if (GameManager* gm = GameManager::Instance()) gm->CheckAdsShowPopup(false);
}
