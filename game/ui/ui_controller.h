#pragma once
// The HUD of one load of the scene "Game": the between-levels face (level bar, money, shop,
// settings and rating buttons, and after a delay the upgrade menu), the in-play face (joystick,
// enemies left, special-gun timer) and the end screens. Other components reach it as
// Singleton<UIController>::Instance() and call the operations below to update it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/reflect.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/flow/base_hud.h"
#include "game/flow/game_stage.h"

class UIController : public BaseHud {
public:
    using Super = engine::Component;
    using ObjectRef = engine::Ref<engine::GameObject>;
    using TextRef = engine::Ref<engine::Text>;

    // Enemies the map started with; written by the player at its set-up.
    int totalvalue = 0;
    // Stars the result screen lights: 3 for a win and in collection levels, 0 for a loss.
    int countStar = 0;
    engine::Ref<engine::Slider> bar_Finish;
    engine::Ref<engine::Button> btnSetting, btnShop, btnRating;
    engine::Ref<engine::Button> showPopupGameInMarket;
    TextRef txt_Stage, txt_countEnemyIngame;
    TextRef txt_countEnemy, txt_earnMoney, txt_percentResult, txt_Result, txt_btnResult;
    TextRef txt_Money, txt_NotEnoughMoney, timeExistItemsGun, txt_LoadingFake;
    ObjectRef iconEnemy, barEnemyEndGame;
    ObjectRef barGameNomal, barGameBoss, barGameCollection;
    ObjectRef barCurrentLevel;
    // One indicator per level of the stage, index 0 for level 1.
    std::vector<ObjectRef> currentLevel;
    // Radial timer of a special gun; its first child is a pulsing icon.
    engine::Ref<engine::Image> imgExistItemsGun;
    ObjectRef joystick, panelIngame, panelWaitContinue, panelGameCompleted, panelShop, panelSetting, panelLevelClear;
    ObjectRef PanelMenuUpgrade, PanelContract, PanelReward;
    ObjectRef loadingFake;
    // Its scale animates; it is never deactivated.
    ObjectRef popupNotEnoughMoney;
    ObjectRef popupNoVariableAds;
    float timeToActiveUpgrade = 0;

    // The loading cover is still to be shown in this run of the app.
    static inline bool isFirstLoadingFake = true;
    // The level total at which the store review is asked for, once.
    static constexpr int ratingRequestTotal = 6;

    static void reflect(engine::Fields<UIController>& f);

    // Bars and the stage text for the level's kind; other values change nothing.
    void UpdateUIGameMode(GameMode _gameMode) override;
    // Enemies left; at none, the cleared mark and the level-clear banner.
    void SetBarFinish() override;
    // The balance in plain decimal, with a pop of the text.
    void UpdateMoney();
    // The error popup with `textError`; it grows in, waits 1.5 s and shrinks away.
    void PopupError(std::string_view textError);
    // Starts the special-gun timer routine on the HUD object.
    void UpdateInfoItemGun(float _timer) override;
    engine::Co UpdateItemGun(float _timer);
    // Two seconds after a boss falls, the boss reward screen.
    engine::Co DelayShowPanelReward() override;

    // After `timeDelay` seconds, the end screen of `_gameStage` (continue offer, result of a win
    // or of a loss); other states open nothing.
    engine::Co UpdatePopup(GameStage _gameStage, float timeDelay) override;
    void ShowPlayStarted() override;
    void SetEnemyTotal(int total) override { totalvalue = total; }
    // Result texts for a win or a loss, then the count-up of the money earned in the attempt.
    void TotalShowGameCompleted();
    // After 0.5 s, writes "+value" to `text`, counting from `startMoney` to `money` in one second
    // and holding the final value until `s` seconds have passed.
    engine::Co MoneyPlusText(float s, engine::Ref<engine::Text> text, int startMoney, int money);

    // The money the scene's player picked up in this attempt (its countEarnMoney); 0 without one.
    static int playerEarnedMoney();

protected:
    void awake() override;
    void start() override;

private:
    engine::CoroutineHandle itemGunRoutine_;
    engine::Co loadingCover();
    engine::Co activeUpgradeMenu();
    void showLevelIndicators();
    void askForRatingOnce();
    // The entries of the map's enemy list (the player's search prunes the dead); 0 without a map.
    int enemiesLeftOnMap() const;
    // Where the boss contract screen is told a boss level began: showing its panel is all the
    // HUD does; the panel's BossContract fills it in.
    void showBossContract();
};
