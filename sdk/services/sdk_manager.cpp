#include "sdk/services/sdk_manager.h"

#include <ctime>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/storage/store.h"
#include "sdk/plugin/game_helper.h"
#include "sdk/services/adjust_helper.h"
#include "sdk/services/update_game_controller.h"

namespace mygame::sdk {

SDKManager* SDKManager::Instance = nullptr;

namespace {

constexpr int kWaitOverlayFrames = 90;

struct LocalDate {
    int day, month, year;
};

LocalDate today() {
    std::time_t seconds = static_cast<std::time_t>(plugin::Android::GameHelper::CurrentTimeMilisReal() / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    return {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

}  // namespace

void SDKManager::awake() {
    if (Instance && Instance != this) {
        world().destroy(&gameObject());
        return;
    }
    Instance = this;
    auto& store = engine::Store::instance();
    counSessionGame = store.getInt("mem_gl_count_play", 0) + 1;
    store.setInt("mem_gl_count_play", counSessionGame);
    if (counSessionGame == 1) store.setInt("mem_ver_app_ins", kAppVersion);
    engine::log::info("mysdk: ver app install=" + std::to_string(store.getInt("mem_ver_app_ins", -1)));
    mediaType = store.getInt("mem_mediatype", 10);
    mediaCampain = store.getString("mem_mediacampain", "");
    totalTimePlayGame = store.getInt("mem_tot_tim_gpla", 0);
    timeWhenGetOnline = timeOnline = -1;
    flagNewDay = isNewDay();
    statusCheckFollowPlay = store.getInt("mem_status_play", 0);
    world().dontDestroyOnLoad(&gameObject());
    UpdatePrompt::show = [](const UpdatePromptInfo& info) { UpdateGameController::showUpdate(info); };
}

void SDKManager::start() {
    if (Instance != this) return;
    engine::log::info("mysdk: Adjust Helper log retention");
    AdjustHelper::LogEvent(AdjustEventName::Retention);
}

void SDKManager::onDestroy() {
    if (Instance != this) return;
    Instance = nullptr;
    UpdatePrompt::show = nullptr;
}

bool SDKManager::isNewDay() {
    auto& store = engine::Store::instance();
    int year = store.getInt("mem_year_4new", -1);
    int month = store.getInt("mem_month_4new", -1);
    int day = store.getInt("mem_day_4new", -1);
    LocalDate now = today();
    bool isNew = year < now.year || (year == now.year && month < now.month) ||
                 (year == now.year && month == now.month && day < now.day);
    if (!isNew) return false;
    engine::log::info("mysdk: SdkManager new day");
    store.setInt("mem_day_4new", now.day);
    store.setInt("mem_month_4new", now.month);
    store.setInt("mem_year_4new", now.year);
    return true;
}

void SDKManager::update() {
    if (isShowWaitShowfull >= 1 && --isShowWaitShowfull == 0) hideOverlay();
}

void SDKManager::showOverlay(bool withWaitChild) {
    if (!PopupShowFirstAds) return;
    PopupShowFirstAds->setActive(true);
    engine::Transform& t = PopupShowFirstAds->transform();
    if (t.childCount() > 1) t.child(1)->gameObject().setActive(withWaitChild);
}

void SDKManager::hideOverlay() {
    if (PopupShowFirstAds) PopupShowFirstAds->setActive(false);
}

void SDKManager::showWait4ShowFull() {
    isShowWaitShowfull = kWaitOverlayFrames;
    showOverlay(true);
}

void SDKManager::showWaitCommon() { showOverlay(false); }

void SDKManager::closeWaitShowFull() {
    if (isShowWaitShowfull < 1) return;
    isShowWaitShowfull = 0;
    hideOverlay();
}

}  // namespace mygame::sdk
