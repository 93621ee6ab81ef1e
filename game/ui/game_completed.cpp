/*
 * Runs the result screen as a timed sequence and ties its two buttons to advertisements. Enabling
 * it starts showFx(), which reveals the stars, then the bonus button if money was earned, then the
 * continue button; delayShowContinue() runs beside it as a time limit. BonusMoney() leads to
 * bonusPaid() only when the ad reports its reward. That sets isWatchAdsBonus, which lets
 * ClickContinue() load the game without another ad.
 */
#include "game/ui/game_completed.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/flow/audio_manager.h"
#include "game/flow/singleton.h"
#include "game/flow/stage_controller.h"
#include "game/save/utils.h"
#include "game/ui/hud_objects.h"
#include "game/ui/ui_controller.h"
#include "sdk/ads/ads_helper.h"
#include "sdk/services/fir_helper.h"

namespace {

using mygame::sdk::AD_State;
using mygame::sdk::AdsHelper;

void showButton(const engine::Ref<engine::Button>& b, bool shown) {
    if (engine::Button* button = b.get()) button->gameObject().setActive(shown);
}

void loadGame() {
    // An ad callback can arrive after the world is gone, hence the check.
    if (engine::World::exists()) engine::World::current().loadScene("Game");
}

}  // namespace

void GameCompleted::reflect(engine::Fields<GameCompleted>& f) {
    f("btnContinue", &GameCompleted::btnContinue)("btnBonusMoney", &GameCompleted::btnBonusMoney)(
        "stars", &GameCompleted::stars);
}

void GameCompleted::awake() {
    // The listeners hold a checked reference instead of a bare this, so a click after the screen's
    // end does nothing.
    engine::Ref<GameCompleted> self(this);
    if (btnContinue) btnContinue->onClick.addListener([self] {
        if (GameCompleted* s = self.get()) s->ClickContinue();
    });
    if (btnBonusMoney) btnBonusMoney->onClick.addListener([self] {
        if (GameCompleted* s = self.get()) s->BonusMoney();
    });
}

void GameCompleted::onEnable() {
    // While the handle tests true, enabling again starts neither coroutine a second time.
    if (cor_showFx) return;
    cor_showFx = startCoroutine(showFx());
    startCoroutine(delayShowContinue());
}

engine::Co GameCompleted::delayShowContinue() {
    // With money earned, showFx() reaches the button only after 0.5 + 0.5 + 2.5 = 3.5 seconds, so
    // this one shows it first; without money showFx() does so after about 1.
    co_await engine::wait(3);
    showButton(btnContinue, true);
}

engine::Co GameCompleted::showStar(engine::Ref<engine::GameObject> star, float delay) {
    co_await engine::wait(delay);
    hud::setActive(star, true);
}

engine::Co GameCompleted::showFx() {
    co_await engine::wait(0.5f);
    UIController* ui = Singleton<UIController>::Instance();
    int count = ui ? ui->countStar : 0;
    // Bounded by the star list as well as the count. Each star starts 0.32 seconds after the one
    // before, so the third waits 0.64.
    for (int i = 0; i < count && i < static_cast<int>(stars.size()); ++i)
        startCoroutine(showStar(stars[static_cast<size_t>(i)], 0.32f * static_cast<float>(i)));
    co_await engine::wait(0.5f);
    if (UIController::playerEarnedMoney() > 0) {
        PlaySound(Sound::Reward);
        if (engine::Button* bonus = btnBonusMoney.get()) {
            bonus->gameObject().setActive(true);
            engine::tween::scale(bonus->transform(), 1.1f, 1)
                .setDelay(0.9f)
                .setEase(engine::Ease::Linear)
                .setLoops(-1, engine::LoopType::Yoyo);
        }
        co_await engine::wait(2.5f);
    }
    showButton(btnContinue, true);
}

void GameCompleted::BonusMoney() {
    AdsHelper* ads = AdsHelper::Instance;
    engine::Ref<GameCompleted> self(this);
    auto paid = [self](AD_State state) {
        // Any other state, such as the ad being shown or closed, pays nothing.
        if (state != AD_State::AD_REWARD_OK) return;
        if (GameCompleted* s = self.get()) s->bonusPaid();
    };
    // With no ads helper the result is -1, which like any other non-zero result opens the no-ads
    // popup.
    int shown = ads ? ads->showGift(StageController::GetTotalLevelPass() + 2, std::string(placementBonus), paid) : -1;
    if (shown == 0) return;
    if (UIController* ui = Singleton<UIController>::Instance()) hud::setActive(ui->popupNoVariableAds, true);
}

void GameCompleted::bonusPaid() {
    isWatchAdsBonus = true;
    PlaySound(Sound::Reward);
    mygame::sdk::FIRhelper::logEvent(std::string(eventBonusPaid));
    // With 120 earned, 120 more goes to SetMoney() and the text gets 120 and 240 as its two ends.
    int earned = UIController::playerEarnedMoney();
    Utils::SetMoney(earned);
    if (UIController* ui = Singleton<UIController>::Instance()) {
        ui->UpdateMoney();
        ui->startCoroutine(ui->MoneyPlusText(1, ui->txt_earnMoney, earned, 2 * earned));
    }
    // Hidden once paid, so the same earnings can't be doubled again from this button.
    showButton(btnBonusMoney, false);
    if (engine::Button* next = btnContinue.get())
        engine::tween::scale(next->transform(), 1.1f, 2)
            .setDelay(0.9f)
            .setEase(engine::Ease::OutElastic)
            .setLoops(-1, engine::LoopType::Restart);
}

void GameCompleted::ClickContinue() {
    if (!isWatchAdsBonus) {
        if (AdsHelper* ads = AdsHelper::Instance) {
            // The callback outlives this screen: it only reloads the game, once, at the ad's
            // start or, failing that, its close.
            auto next = [loaded = std::make_shared<bool>(false)](AD_State state) {
                // The exchange sets the flag as it reads it, so a show followed by a close loads
                // once. The flag is shared because copies of the callback must see the same one.
                if ((state == AD_State::AD_SHOW || state == AD_State::AD_CLOSE) && !std::exchange(*loaded, true))
                    loadGame();
            };
            if (ads->showFull(false, StageController::GetTotalLevelPass(), false, false, std::string(placementContinue),
                              true, true, next))
                return;
        }
    }
    // Reached after a watched bonus, without an ads helper, or when showFull() returns false;
    // otherwise the callback does the loading.
    loadGame();
}

void GameCompleted::ResetStars() {
    // showFx() only switches stars on, so earlier ones stay lit until this runs.
    for (const auto& star : stars) hud::setActive(star, false);
}
