#pragma once
// What the modules below the HUD (the flow, the characters, the enemies, the player) ask of it.
// The HUD (`UIController`, game/ui) implements it; they reach it as Singleton<BaseHud>::Instance(),
// which names a missing HUD "UIController == Null", as the HUD's own lookup does.
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "game/flow/game_stage.h"

class BaseHud : public engine::Component {
public:
    static constexpr const char* kSingletonName = "UIController";

    // After `timeDelay` seconds, the end screen of `_gameStage`.
    virtual engine::Co UpdatePopup(GameStage _gameStage, float timeDelay) = 0;
    // Play has begun: the joystick shows; the shop button, level bar, upgrade menu and the
    // market popup hide.
    virtual void ShowPlayStarted() = 0;
    virtual void UpdateUIGameMode(GameMode _gameMode) = 0;
    virtual void UpdateInfoItemGun(float _timer) = 0;
    // The enemies the map started with (`totalvalue`).
    virtual void SetEnemyTotal(int total) = 0;
    virtual void SetBarFinish() = 0;
    virtual engine::Co DelayShowPanelReward() = 0;
};
