#include "game/bot/screens.h"

#include "engine/physics/collider.h"
#include "engine/ui/text.h"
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
    creative_ = nullptr;
    popup_.reset();
    offer_.reset();
    result_.reset();
    contract_.reset();
    reward_.reset();
    title_.reset();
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

// The test network's creative covers the game in the window (headless runs close it by
// themselves): a player closes the interstitial as soon as it lets them, and the rewarded video
// once it says the reward is earned.
bool Screens::creative(engine::World& world) {
    engine::GameObject* full = world.findPath("AdsEditorCtr/FullEditor");
    engine::GameObject* gift = world.findPath("AdsEditorCtr/GiftEditor");
    engine::GameObject* shown = full && full->activeInHierarchy() ? full : gift && gift->activeInHierarchy() ? gift : nullptr;
    if (!shown) return false;
    engine::GameObject* close = world.findPath(engine::objectPath(*shown) + "/Close");
    if (shown == gift) {
        const engine::GameObject* info = world.findPath(engine::objectPath(*shown) + "/Info");
        const engine::Text* text = info ? info->getComponent<engine::Text>() : nullptr;
        if (!text || text->text().find("Reward earned") == std::string::npos) return true;
    }
    // The game's clock stands still under a creative, so the moment of thought counts frames.
    const uint64_t frame = world.time().frameCount;
    if (shown != creative_) {
        creative_ = shown;
        creativePressFrame_ = frame + static_cast<uint64_t>(kThink * 60);
    }
    if (close && frame >= creativePressFrame_) {
        world.input().queueClick(engine::objectPath(*close));
        creativePressFrame_ = frame + static_cast<uint64_t>(kRetry * 60);
    }
    return true;
}

bool Screens::update(engine::World& world) {
    if (creative(world)) return true;
    // A popup covers the screens under it: close it first.
    if (PopupController* popup = popup_.get(world); popup && showing(popup->closePopup.get())) {
        if (due(world, popup)) press(world, popup->closePopup.get());
        return true;
    }
    if (GameWaitContinue* offer = offer_.get(world)) {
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
    if (GameCompleted* result = result_.get(world)) {
        if (!due(world, result)) return true;
        if (showing(result->btnBonusMoney.get()) && !result->isWatchAdsBonus && !bonusDrawn_) {
            bonusDrawn_ = true;
            if (random_.value() < bonusChance && press(world, result->btnBonusMoney.get())) return true;
        }
        if (press(world, result->btnContinue.get())) nextPress_ = world.time().unscaledTime + kRetry;
        return true;
    }
    if (BossContract* contract = contract_.get(world)) {
        if (due(world, contract)) press(world, contract->btnClose.get());
        return true;
    }
    if (BossReward* reward = reward_.get(world)) {
        if (due(world, reward)) press(world, reward->okButton.get());
        return true;
    }
    if (Vantor::MenuController* title = title_.get(world)) {
        if (due(world, title)) press(world, title->btnPlay.get());
        return true;
    }
    return false;
}

}  // namespace bot
