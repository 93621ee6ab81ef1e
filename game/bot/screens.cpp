#include "game/bot/screens.h"

#include "engine/physics/collider.h"
#include "game/flow/menu_controller.h"
#include "game/ui/boss_contract.h"
#include "game/ui/boss_reward.h"
#include "game/ui/game_completed.h"
#include "game/ui/game_wait_continue.h"
#include "game/ui/popup_controller.h"

namespace bot {
namespace {

bool showing(const engine::Button* b) { return b && b->gameObject().activeInHierarchy(); }

}  // namespace

void Screens::reset() {
    screen_ = nullptr;
    nextPress_ = 0;
    offerDrawn_ = takeContinue_ = continuePressed_ = bonusDrawn_ = false;
}

// A screen seen for the first time waits a moment; so does every press after the last.
bool Screens::due(engine::World& world, const void* screen) {
    const double now = world.time().unscaledTime;
    if (screen != screen_) {
        screen_ = screen;
        nextPress_ = std::max(nextPress_, now + kThink);
    }
    return now >= nextPress_;
}

bool Screens::press(engine::World& world, engine::Button* button) {
    if (!showing(button)) return false;
    world.input().queueClick(engine::objectPath(button->gameObject()));
    nextPress_ = world.time().unscaledTime + kThink;
    return true;
}

bool Screens::update(engine::World& world) {
    // A popup covers the screens under it: close it first.
    if (PopupController* popup = world.findFirst<PopupController>(); popup && showing(popup->closePopup.get())) {
        if (due(world, popup)) press(world, popup->closePopup.get());
        return true;
    }
    if (GameWaitContinue* offer = world.findFirst<GameWaitContinue>()) {
        if (!offerDrawn_) {
            offerDrawn_ = true;
            takeContinue_ = random_.value() < continueChance;
        }
        if (!due(world, offer)) return true;
        if (takeContinue_ && !continuePressed_ && offer->canClickAds) {
            continuePressed_ = press(world, offer->btnContinue.get());
        } else if (!offer->isShowAds) {
            // Refused, or no advertisement could be shown for the continue.
            press(world, offer->btnNoThask.get());
        }
        return true;
    }
    if (GameCompleted* result = world.findFirst<GameCompleted>()) {
        if (!due(world, result)) return true;
        if (showing(result->btnBonusMoney.get()) && !result->isWatchAdsBonus && !bonusDrawn_) {
            bonusDrawn_ = true;
            if (random_.value() < bonusChance && press(world, result->btnBonusMoney.get())) return true;
        }
        if (press(world, result->btnContinue.get())) nextPress_ = world.time().unscaledTime + kRetry;
        return true;
    }
    if (BossContract* contract = world.findFirst<BossContract>()) {
        if (due(world, contract)) press(world, contract->btnClose.get());
        return true;
    }
    if (BossReward* reward = world.findFirst<BossReward>()) {
        if (due(world, reward)) press(world, reward->okButton.get());
        return true;
    }
    if (Vantor::MenuController* title = world.findFirst<Vantor::MenuController>()) {
        if (due(world, title)) press(world, title->btnPlay.get());
        return true;
    }
    return false;
}

}  // namespace bot
