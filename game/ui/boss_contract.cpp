/*
 * Fills the contract screen for the current stage whenever it is enabled, and hides it again after
 * its close button is pressed. The button plays the leaving clip and starts a coroutine that
 * deactivates the object once closeSeconds have passed.
 */
#include "game/ui/boss_contract.h"

#include "engine/anim/animation.h"
#include "engine/core/world.h"
#include "game/flow/stage_controller.h"
#include "game/ui/contract_texts.h"

void BossContract::reflect(engine::Fields<BossContract>& f) {
    f("listBossData", &BossContract::listBossData)("contractNumber", &BossContract::contractNumber)(
        "bossName", &BossContract::bossName)("bossRank", &BossContract::bossRank)("bossReward", &BossContract::bossReward)(
        "bossAvatar", &BossContract::bossAvatar)("btnClose", &BossContract::btnClose);
}

// Bound once, so showing the screen again does not add a second listener.
void BossContract::awake() {
    if (!btnClose) return;
    btnClose->onClick.addListener([self = engine::Ref<BossContract>(this)] {
        BossContract* c = self.get();
        if (!c) return;
        if (auto* a = c->getComponent<engine::Animation>()) a->play("FXD_BossContract_ShowOut");
        c->startCoroutine(c->close());
    });
}

void BossContract::onEnable() {
    const ListBossData* list = listBossData.get(world().resources());
    // Without the boss list the texts and picture keep whatever they held before.
    if (!list) return;
    int stage = StageController::GetCurrentStage();
    showContract({contractNumber.get(), bossName.get(), bossRank.get(), bossReward.get(), bossAvatar.get()}, stage,
                 list->current(stage));
}

engine::Co BossContract::close() {
    // Deactivating at once would cut off the leaving clip, so the object stays active for another
    // 0.75 seconds.
    co_await engine::wait(closeSeconds);
    gameObject().setActive(false);
}
