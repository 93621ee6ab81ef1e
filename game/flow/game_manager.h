#pragma once
// The game state of one level attempt. Every attempt is one load of the scene "Game": at
// creation the manager colours and creates the map chosen by the stored map number, then holds
// `gameStage` from the first touch to a win, a loss or a continue; each of those ends in a new
// load of the scene, which starts again at Ready from the stored progress.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/math/color.h"
#include "engine/scene/material.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/game_stage.h"
#include "game/flow/singleton.h"
#include "game/flow/stage_controller.h"

class GameManager : public Singleton<GameManager> {
public:
    // The highest map number; a stored number above it (the win of the last map) restarts the
    // maps at 1 and makes every later enemy stronger.
    static constexpr int maxLevel = StageController::lastMap;
    static constexpr std::string_view mapPathPrefix = "Level/Stage ";

    GameStage gameStage = GameStage::Ready;
    bool isGetMapTest = false;      // test switch: always load indexMapTest
    bool isUnlockFullItems = false; // test switch for the shop: everything counts as unlocked
    int indexMapTest = 0;
    engine::MaterialRef materialGroundRenderer;  // shared by the ground of every map
    engine::MaterialRef materialWallRenderer;    // shared by the walls of every map
    std::vector<engine::Color> colorsGround;  // 7 used: 0 to 5 by colour step, 6 for every fifth map
    std::vector<engine::Color> colorsWall;    // 6 used, by colour step
    float percentUpgradeDamageEnemyWhenResetLevel = 0;
    float percentUpgradeHealthEnemyWhenResetLevel = 0;
    float percentUpgradeSpeedEnemyWhenResetLevel = 0;
    float percentUpgradeSpeedBulletEnemyWhenResetLevel = 0;
    // The banner strip: an opaque band at the top that keeps room for the banner advertisement.
    engine::Ref<engine::RectTransform> bgbanner;
    // The map created by LoadStage, null when none could be.
    engine::Ref<engine::GameObject> map;
    // The stored map number when no map has it (the game then plays a fallback map), else -1.
    int missingMap = -1;

    static void reflect(engine::Fields<GameManager>& f);

    // Play began (the player's first press set Start): the level's play event.
    void GameStart();
    // Colours, chooses and creates the map.
    void LoadStage();
    // Every restart of the maps makes all later enemies stronger by the four percentages.
    void UpgradeInfoEnemy();
    // Advances the colour step (0 to 5, cycling) and colours the shared ground and wall materials.
    void SetColor();
    // Wins the level: the record advances a level, or after a stage's fifth level moves to the
    // next stage and refills health a second later.
    void GameCompleted();
    // The player died (true: offer the continue) or refused the offer or let it run out (false: lose).
    void CheckAdsShowPopup(bool isCheckContinue);
    void WaitCotinue();
    // Loses the level: back to the stage's first level and its map, full health.
    void GameOver();
    // A rewarded continue: the same level again with full health and its special-gun pick-up.
    void GameContinue();
    void GamePause();

    // "stage_002_level_003_<outcome>" for the current record.
    static std::string LevelEventName(std::string_view outcome);

protected:
    void awake() override;

private:
    // GameOver has run in this load of the scene.
    bool isAttemptLost = false;
    // Full width, hanging from the top: 50 density-independent pixels plus the top inset.
    void LayOutBannerStrip();
    // Waits 1 s, then asks for the top banner.
    engine::Co ShowBanner();
    engine::Co delaySetValueHealth();
    engine::Co DelayResetScene(float timeDelay);
};
