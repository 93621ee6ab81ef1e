#include "game/flow/game_manager.h"

#include <cstdio>

#include "engine/core/content_error.h"
#include "engine/core/template.h"
#include "engine/storage/store.h"
#include "engine/ui/screen.h"
#include "game/flow/base_hud.h"
#include "game/flow/stage_controller.h"
#include "game/save/config_level_of_difficult.h"
#include "game/save/data_config_firebase.h"
#include "game/save/upgrade_info_enemy_when_reset_level.h"
#include "game/save/utils.h"
#include "sdk/ads/ads_helper.h"
#include "sdk/services/analytic_common_param.h"
#include "sdk/services/fir_helper.h"
#include "sdk/services/sdk_manager.h"

namespace {

constexpr int colourSteps = 6;       // steps 0 to 5
constexpr int everyFifthMapColour = 6;

using mygame::sdk::AdsHelper;
using mygame::sdk::AnalyticCommonParam;
using mygame::sdk::FIRhelper;
using mygame::sdk::SDKManager;

// Preloads a rewarded advertisement for the level `lv` when the SDK is in the scene.
void preloadGift(int lv) {
    if (AdsHelper* ads = AdsHelper::Instance) ads->loadGift4ThisTurn(lv, nullptr);
}

// Opens the end screen of `stage` on the HUD `delay` seconds from now.
void openEndScreen(GameStage stage, float delay) {
    if (BaseHud* hud = Singleton<BaseHud>::Instance()) hud->startCoroutine(hud->UpdatePopup(stage, delay));
}


// Null when there is no such map; a broken map throws its ContentError up to the program, which
// shows it: playing another map in its place would hide the fault from whoever made it.
std::shared_ptr<const engine::Template> loadMap(int n) {
    return engine::loadTemplate(std::string(GameManager::mapPathPrefix) + std::to_string(n));
}

}  // namespace

void GameManager::reflect(engine::Fields<GameManager>& f) {
    f("gameStage", &GameManager::gameStage)("isGetMapTest", &GameManager::isGetMapTest)(
        "isUnlockFullItems", &GameManager::isUnlockFullItems)("indexMapTest", &GameManager::indexMapTest)(
        "materialGroundRenderer", &GameManager::materialGroundRenderer)(
        "materialWallRenderer", &GameManager::materialWallRenderer)("bgbanner", &GameManager::bgbanner)(
        "colorsGround", &GameManager::colorsGround)("colorsWall", &GameManager::colorsWall)(
        "percentUpgradeDamageEnemyWhenResetLevel", &GameManager::percentUpgradeDamageEnemyWhenResetLevel)(
        "percentUpgradeHealthEnemyWhenResetLevel", &GameManager::percentUpgradeHealthEnemyWhenResetLevel)(
        "percentUpgradeSpeedEnemyWhenResetLevel", &GameManager::percentUpgradeSpeedEnemyWhenResetLevel)(
        "percentUpgradeSpeedBulletEnemyWhenResetLevel", &GameManager::percentUpgradeSpeedBulletEnemyWhenResetLevel);
}

// Its own creation step, so the singleton duplicate check does not run for it.
void GameManager::awake() {
    int lv = StageController::GetTotalLevelPass() + 2;
    preloadGift(lv);
    if (AdsHelper* ads = AdsHelper::Instance) ads->loadFull4ThisTurn(false, lv, true, nullptr);
    LayOutBannerStrip();
    if (AdsHelper::isRemoveAds(1)) {
        if (bgbanner) bgbanner->gameObject().setActive(false);
    } else {
        startCoroutine(ShowBanner());
    }
    LoadStage();
    world().time().targetFrameRate = 60;
}

void GameManager::LoadStage() {
    SetColor();
    AnalyticCommonParam::setSpendMoneyBuyGun(0);
    AnalyticCommonParam::setTotalEarnMoney(0);
    ConfigLevelOfDifficult::SetCountPlayerDieInLevel();
    int n;
    if (isGetMapTest) {
        Utils::SetStage(indexMapTest);
        n = indexMapTest;
    } else {
        if (Utils::GetStage() > maxLevel) {
            UpgradeInfoEnemy();
            Utils::SetStage(1);
        }
        n = Utils::GetStage();
    }
    std::shared_ptr<const engine::Template> t = loadMap(n);
    if (!t) {
        missingMap = n;
        engine::log::info("Stage Null");
        // Without a map the scene cannot be played, and the stored number would fail the same
        // way on every launch: play the map the maps restart at (or the first map) instead,
        // leaving the stored number to move on with the next win.
        for (int fallback : {1, 0}) {
            if (fallback == n || !(t = loadMap(fallback))) continue;
            engine::log::warn("map " + std::to_string(n) + " is missing; playing map " + std::to_string(fallback));
            break;
        }
    }
    // Where the map says: a map may set its origin (an arena laid out around fixed world points).
    if (t) map = world().instantiate(*t);
}

engine::Co GameManager::ShowBanner() {
    co_await engine::wait(1.f);
    if (AdsHelper* ads = AdsHelper::Instance)
        ads->showBanner(mygame::sdk::AD_BANNER_POS::TOP, mygame::sdk::App_Open_ad_Orien::Orien_Portraid, -1, 0);
}

void GameManager::LayOutBannerStrip() {
    engine::RectTransform* strip = bgbanner.get();
    auto screenHeight = static_cast<float>(engine::Screen::height());
    if (!strip || screenHeight <= 0) return;
    float topInset = screenHeight - engine::Screen::safeArea().yMax();
    float height = engine::Screen::dpi() * 50 / 160 + topInset;
    strip->anchorMin = {0, 1 - height / screenHeight};
    strip->anchorMax = {1, 1};
    strip->sizeDelta = {0, 0};
    strip->anchoredPosition = {0, 0};
}

void GameManager::SetColor() {
    if (Utils::GetCountStage() > colourSteps - 1) Utils::SetCountStage(0);
    int step = Utils::GetCountStage();
    int n = Utils::GetStage();
    auto paint = [](const engine::MaterialRef& material, const std::vector<engine::Color>& colours, int i) {
        if (material && i >= 0 && i < static_cast<int>(colours.size()))
            material->setColor("_Color", colours[static_cast<size_t>(i)]);
    };
    paint(materialGroundRenderer, colorsGround, (n + 1) % 5 == 0 ? everyFifthMapColour : step);
    paint(materialWallRenderer, colorsWall, step);
    Utils::SetCountStage(step + 1);
}

void GameManager::UpgradeInfoEnemy() {
    UpgradeInfoEnemyWhenResetLevel::UpgradeDamage += percentUpgradeDamageEnemyWhenResetLevel;
    UpgradeInfoEnemyWhenResetLevel::ValueHealthEnemy += percentUpgradeHealthEnemyWhenResetLevel;
    UpgradeInfoEnemyWhenResetLevel::SpeedEnemy += percentUpgradeSpeedEnemyWhenResetLevel;
    UpgradeInfoEnemyWhenResetLevel::SpeedBulletEnemy += percentUpgradeSpeedBulletEnemyWhenResetLevel;
}

void GameManager::GameStart() {
    if (gameStage != GameStage::Start) return;
    FIRhelper::logEvent(LevelEventName("play"));
    // An app-open ad no longer interrupts the level the player has started.
    if (SDKManager::Instance) SDKManager::Instance->onPlayStarted();
    if (BaseHud* hud = Singleton<BaseHud>::Instance()) hud->ShowPlayStarted();
}

void GameManager::GameCompleted() {
    gameStage = GameStage::GameCompleted;
    openEndScreen(GameStage::GameCompleted, 1);
    DataConfigFirebase::SetCurrentLevelPassFirebase(DataConfigFirebase::GetCurrentLevelPassFirebase() + 1);
    FIRhelper::logEvent(LevelEventName("win"));
    if (StageController::GetCurrentLevel() <= 4) {
        StageController::AddLevel();
    } else {
        startCoroutine(delaySetValueHealth());
        StageController::AddStage();
    }
}

void GameManager::CheckAdsShowPopup(bool isCheckContinue) {
    if (isCheckContinue) {
        WaitCotinue();
        return;
    }
    if (isAttemptLost) return;  // one loss per attempt, however many ways it is reported
    GameOver();
    preloadGift(StageController::GetTotalLevelPass() + 2);
}

void GameManager::WaitCotinue() {
    gameStage = GameStage::WaitContinue;
    openEndScreen(GameStage::WaitContinue, 0.5f);
}

void GameManager::GameOver() {
    if (isAttemptLost) return;
    isAttemptLost = true;
    FIRhelper::logEvent(LevelEventName("lose"));
    engine::Store::Transaction together;  // the level record with the map number and health
    StageController::ResetLevel();
    // The map of the stage's first level in this pass: storing the bare total, which passes the
    // last map after the restart, would restart the maps and grow the enemies again on every loss.
    Utils::SetStage(StageController::MapOfTotal(StageController::GetTotalLevelPass()));
    gameStage = GameStage::GameOver;
    Utils::SetValueHealth(Utils::FullHealth);
    openEndScreen(GameStage::GameOver, 1);
}

void GameManager::GameContinue() {
    Utils::SetBool("IsShowItemTakeGun", true);
    gameStage = GameStage::Resum;
    Utils::SetValueHealth(Utils::FullHealth);
    FIRhelper::logEvent("click_btn_ads_continue");
    startCoroutine(DelayResetScene(0.1f));
}

void GameManager::GamePause() { gameStage = GameStage::Pause; }

std::string GameManager::LevelEventName(std::string_view outcome) {
    StageData d = StageController::Read();
    char prefix[48];
    std::snprintf(prefix, sizeof prefix, "stage_%03d_level_%03d_", d.stage, d.level);
    return prefix + std::string(outcome);
}

engine::Co GameManager::delaySetValueHealth() {
    co_await engine::wait(1);
    Utils::SetValueHealth(Utils::FullHealth);
}

engine::Co GameManager::DelayResetScene(float timeDelay) {
    co_await engine::wait(timeDelay);
    world().loadScene("Game");
}
