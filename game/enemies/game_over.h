#pragma once
// Whether the attempt has been lost: the enemies' loops stop changing anything then.
#include "game/flow/game_manager.h"

inline bool GameIsOver() {
    GameManager* gm = GameManager::Instance();
    return gm && gm->gameStage == GameStage::GameOver;
}
