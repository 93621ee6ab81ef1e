/*
 * Shows the beaten boss's contract, pays its reward and finishes the level. Enabling the screen
 * resets its flags, fills both contracts and starts the coin effect, which credits the reward
 * after a delay. The button works in two steps, the second of which starts the closing coroutine.
 * Both coroutines pay through creditReward, whose flag lets only the first of them add money.
 * Closing then advances the map and completes the level if the attempt is still undecided.
 */
#include "game/ui/boss_reward.h"

#include "engine/anim/animation.h"
#include "engine/core/world.h"
#include "engine/storage/store.h"
#include "engine/tween/tween.h"
#include "game/character/base_character.h"
#include "game/flow/game_manager.h"
#include "game/flow/stage_controller.h"
#include "game/save/utils.h"
#include "game/ui/contract_texts.h"
#include "game/ui/hud_calls.h"

namespace {

// The player is the character tagged "Player".
void setPlayerWon(engine::World& world) {
    for (BaseCharacter* c : world.findAll<BaseCharacter>())
        if (c->compareTag("Player")) c->state = State::Win;
}

// Whether the level is still undecided: not lost (the player died) and not already won.
bool attemptInPlay(const GameManager& gm) {
    // Waiting for a continue counts as lost here, so a player who died while the screen was up
    // does not win by closing it.
    return gm.gameStage != GameStage::WaitContinue && gm.gameStage != GameStage::GameOver &&
           gm.gameStage != GameStage::GameCompleted;
}

}  // namespace

void BossReward::reflect(engine::Fields<BossReward>& f) {
    f("listBossData", &BossReward::listBossData)("contractNumber", &BossReward::contractNumber)(
        "bossName", &BossReward::bossName)("bossRank", &BossReward::bossRank)("bossReward", &BossReward::bossReward)(
        "bossAvatar", &BossReward::bossAvatar)("contractNumberNew", &BossReward::contractNumberNew)(
        "bossNameNew", &BossReward::bossNameNew)("bossRankNew", &BossReward::bossRankNew)(
        "bossRewardNew", &BossReward::bossRewardNew)("bossAvatarNew", &BossReward::bossAvatarNew)(
        "okButton", &BossReward::okButton)("moneyIcon", &BossReward::moneyIcon)("moneysss", &BossReward::moneysss);
}

// Bound once, so showing the screen again does not add a second listener.
void BossReward::awake() {
    if (okButton)
        okButton->onClick.addListener([self = engine::Ref<BossReward>(this)] {
            if (BossReward* r = self.get()) r->OnOkButton();
        });
}

void BossReward::onEnable() {
    // The same object can be shown again, so each showing must start at the first press with its
    // reward unpaid.
    pressTime = false;
    credited_ = false;
    const ListBossData* list = listBossData.get(world().resources());
    if (list) {
        int stage = StageController::GetCurrentStage();
        const BossData& now = list->current(stage);
        showContract({contractNumber.get(), bossName.get(), bossRank.get(), bossReward.get(), bossAvatar.get()}, stage, now);
        // The second contract is numbered one higher than the current stage: at stage 4 it is
        // filled as stage 5, with the boss that the list gives as next.
        showContract({contractNumberNew.get(), bossNameNew.get(), bossRankNew.get(), bossRewardNew.get(), bossAvatarNew.get()},
                     stage + 1, list->next(stage));
        reward_ = now.bossReward;
        startCoroutine(coinEffect());
    }
    // An earlier showing leaves the label at "Action!", so it is put back.
    setLabel("Next Contract");
    if (!moneysss) return;
    for (engine::Transform* coin : moneysss->children()) {
        // Each flight ends with the coin hidden at the icon, so coins are shown again and returned
        // to their start before the next one.
        coin->gameObject().setActive(true);
        if (auto* rt = coin->gameObject().getComponent<engine::RectTransform>()) rt->anchoredPosition = coinStart;
    }
}

void BossReward::OnOkButton() {
    // The first press only moves on to the next contract; pressTime makes the following press
    // close the screen.
    if (!pressTime) {
        playClip("FXD_BossContract_NewContract");
        setLabel("Action!");
        pressTime = true;
        return;
    }
    playClip("FXD_BossContract_ShowOut");
    Utils::SetBool("IsBossDie", false);
    startCoroutine(closing());
}

engine::Co BossReward::coinEffect() {
    // The wait also lets onEnable finish putting the coins back, as flyCoin measures from where
    // each coin stands.
    co_await engine::wait(coinsWaitSeconds);
    if (moneysss) {
        int order = 0;
        for (engine::Transform* coin : moneysss->children())
            if (auto* rt = coin->gameObject().getComponent<engine::RectTransform>()) flyCoin(*rt, order++);
    }
    // Counted from the launch, the first coin lands after 0.6 seconds and each later one 0.05
    // seconds after the one before. The credit at 0.75 therefore coincides with the fourth coin,
    // whatever the number of coins.
    co_await engine::wait(creditWaitSeconds);
    creditReward();
}

// Towards where the icon is now; coins move by their anchored position, so the distance on the
// screen is turned into the coin's parent's units.
void BossReward::flyCoin(engine::RectTransform& coin, int order) {
    engine::Vec2 end = coin.anchoredPosition;
    if (engine::RectTransform* icon = moneyIcon.get()) {
        engine::UiNode node = coin.node();
        engine::Vec2 delta = icon->screenCenter() - coin.screenCenter();
        // A screen distance of (100, 50) under a scale of 2 becomes a move of (50, 25). A zero
        // scale can't be divided by, so that coin stays where it is.
        if (node.scale.x != 0 && node.scale.y != 0) end = end + engine::Vec2{delta.x / node.scale.x, delta.y / node.scale.y};
    }
    engine::tween::to(
        coin, +[](engine::Object& o) { return static_cast<engine::RectTransform&>(o).anchoredPosition; },
        +[](engine::Object& o, engine::Vec2 v) { static_cast<engine::RectTransform&>(o).anchoredPosition = v; }, end,
        coinFlightSeconds)
        .setDelay(coinStagger * static_cast<float>(order))
        .onComplete([c = engine::Ref<engine::RectTransform>(&coin)] {
            // The coin may be destroyed during its flight, so the reference is tested first.
            if (c) c->gameObject().setActive(false);
        });
}

void BossReward::creditReward() {
    if (credited_) return;
    // The flag is set before the money is added, so a later call from the other coroutine returns
    // early.
    credited_ = true;
    Utils::SetMoney(reward_);
    hud::UpdateMoney();
}

engine::Co BossReward::closing() {
    co_await engine::wait(closeSeconds);
    // Opened after the wait, so the transaction is never held across a suspension. It lasts until
    // the coroutine ends, which takes in the work done by GameCompleted.
    engine::Store::Transaction together;  // the reward with the next map and the level record
    // A second press before the coins landed would otherwise lose the reward with the screen.
    creditReward();
    GameManager* gm = Singleton<GameManager>::Instance();
    gameObject().setActive(false);
    // The reward is already paid and the screen hidden by now, so a lost or decided attempt keeps
    // the money but does not advance the map.
    if (!gm || !attemptInPlay(*gm)) co_return;
    setPlayerWon(world());
    Utils::SetStage(Utils::GetStage() + 1);
    // The stage is set before GameCompleted is called, so code running inside that call, or a
    // later closing, finds the level already decided.
    gm->gameStage = GameStage::GameCompleted;
    gm->GameCompleted();
}

void BossReward::setLabel(const char* text) {
    if (!okButton) return;
    if (auto* label = okButton->gameObject().getComponentInChildren<engine::Text>(true)) label->setText(text);
}

void BossReward::playClip(const char* name) {
    if (auto* a = getComponent<engine::Animation>()) a->play(name);
}
