/*
 * Runs the shared boss death in two parts: the fall and removal happen for every boss, the rewards
 * only while the attempt is still open.
 */
#include "game/enemies/boss_death.h"

#include "engine/core/world.h"
#include "game/enemies/player_of_scene.h"
#include "game/flow/base_hud.h"
#include "game/flow/create_controller.h"
#include "game/flow/game_manager.h"
#include "game/level/lock_door.h"
#include "game/save/utils.h"

bool AttemptDecided() {
    if (BaseCharacter* player = PlayerOfScene(); player && player->state == State::Die) return true;
    GameManager* gm = GameManager::Instance();
    // Without a manager, only the player's death can decide the attempt.
    if (!gm) return false;
    return gm->gameStage == GameStage::GameOver || gm->gameStage == GameStage::GameCompleted;
}

void BossDeath(EnemyController& boss, BossDoor door) {
    // The qualified name runs the base version directly, bypassing the boss's own override.
    boss.EnemyController::CharacterDestroy();
    boss.isDead = true;
    boss.state = State::Die;
    boss.Die(Sound::EnemyDeath);
    boss.world().destroy(&boss.gameObject(), boss::kDestroyDelay);
    if (AttemptDecided()) return;
    Utils::SetBool(boss::kIsBossDieKey, true);
    // The routine runs on the boss object, so kDestroyDelay (3 s) must stay longer than the
    // panel's 2 s wait.
    if (BaseHud* ui = Singleton<BaseHud>::Instance()) boss.startCoroutine(ui->DelayShowPanelReward());
    if (CreateController* create = CreateController::Instance()) create->CreateVali(boss.transform(), true);
    if (door == BossDoor::Unlocks)
        if (LockDoor* lock = LockDoor::Instance()) lock->Unlock();
}
