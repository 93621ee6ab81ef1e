/*
 * Drives the HUD and the result panels. Waking hooks up buttons and runs the loading cover; start
 * fills in money, enemy count and level markers and decides on the rating request.
 * UpdateUIGameMode, ShowPlayStarted and UpdatePopup then switch panels as the mode or stage
 * changes. Timed work runs in coroutines and tweens, whose later steps go through Refs because a
 * scene object may be gone by then. Numbers are read from the save data, the map and the player
 * when shown, with fallbacks when the map or player is absent.
 */
#include "game/ui/ui_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/game_manager.h"
#include "game/flow/stage_controller.h"
#include "game/player/map_controller.h"
#include "game/player/player_controller.h"
#include "game/save/utils.h"
#include "game/ui/hud_objects.h"
#include "sdk/plugin/game_helper.h"

namespace {

using hud::setActive;
using hud::setText;

// The money text grows to this scale on a change, then returns to 1.
constexpr float moneyPopScale = 1.15f;
// Percent added per frame on the loading cover; it must divide 100 for the count to end on 100%.
constexpr int loadingStep = 2;
// The current level's marker swings between these two heights.
constexpr float levelMarkerY = -42, levelMarkerBounceY = -60;

// Without a GameManager the HUD acts as if play had not begun.
GameStage currentStage() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->gameStage : GameStage::Ready;
}

// Tweens the anchored height through a getter and a setter. The unary plus turns the lambdas into
// plain function pointers, so they can capture nothing; the casts hold because `r` itself is the
// tweened object.
engine::Tween anchoredYTo(engine::RectTransform& r, float y, float duration) {
    return engine::tween::to(
        r, +[](engine::Object& o) { return static_cast<engine::RectTransform&>(o).anchoredY(); },
        +[](engine::Object& o, float v) { static_cast<engine::RectTransform&>(o).setAnchoredY(v); }, y, duration);
}

}  // namespace

void UIController::reflect(engine::Fields<UIController>& f) {
    f("totalvalue", &UIController::totalvalue)("countStar", &UIController::countStar)(
        "bar_Finish", &UIController::bar_Finish)("btnSetting", &UIController::btnSetting)(
        "btnShop", &UIController::btnShop)("btnRating", &UIController::btnRating)(
        "showPopupGameInMarket", &UIController::showPopupGameInMarket)("txt_Stage", &UIController::txt_Stage)(
        "txt_countEnemyIngame", &UIController::txt_countEnemyIngame)("txt_countEnemy", &UIController::txt_countEnemy)(
        "txt_earnMoney", &UIController::txt_earnMoney)("txt_percentResult", &UIController::txt_percentResult)(
        "txt_Result", &UIController::txt_Result)("txt_btnResult", &UIController::txt_btnResult)(
        "txt_Money", &UIController::txt_Money)("txt_NotEnoughMoney", &UIController::txt_NotEnoughMoney)(
        "timeExistItemsGun", &UIController::timeExistItemsGun)("txt_LoadingFake", &UIController::txt_LoadingFake)(
        "iconEnemy", &UIController::iconEnemy)("barEnemyEndGame", &UIController::barEnemyEndGame)(
        "barGameNomal", &UIController::barGameNomal)("barGameBoss", &UIController::barGameBoss)(
        "barGameCollection", &UIController::barGameCollection)("barCurrentLevel", &UIController::barCurrentLevel)(
        "currentLevel", &UIController::currentLevel)("imgExistItemsGun", &UIController::imgExistItemsGun)(
        "joystick", &UIController::joystick)("panelIngame", &UIController::panelIngame)(
        "panelWaitContinue", &UIController::panelWaitContinue)("panelGameCompleted", &UIController::panelGameCompleted)(
        "panelShop", &UIController::panelShop)("panelSetting", &UIController::panelSetting)(
        "panelLevelClear", &UIController::panelLevelClear)("PanelMenuUpgrade", &UIController::PanelMenuUpgrade)(
        "PanelContract", &UIController::PanelContract)("PanelReward", &UIController::PanelReward)(
        "loadingFake", &UIController::loadingFake)("popupNotEnoughMoney", &UIController::popupNotEnoughMoney)(
        "popupNoVariableAds", &UIController::popupNoVariableAds)("timeToActiveUpgrade", &UIController::timeToActiveUpgrade);
}

void UIController::awake() {
    // Listeners keep a Ref rather than `this`, so a press after the controller is gone does
    // nothing.
    engine::Ref<UIController> self(this);
    if (btnSetting) btnSetting->onClick.addListener([self] {
        if (UIController* ui = self.get()) setActive(ui->panelSetting, true);
    });
    if (btnShop) btnShop->onClick.addListener([self] {
        if (UIController* ui = self.get()) {
            setActive(ui->panelIngame, false);
            setActive(ui->panelShop, true);
        }
    });
    if (btnRating) btnRating->onClick.addListener([] { mygame::plugin::Android::GameHelper::appReview(); });
    if (isFirstLoadingFake) {
        setActive(loadingFake, true);
        startCoroutine(loadingCover());
    }
}

// The percentage counts frames, not work done: 0 to 100 by 2 is 51 frames, followed by two more
// seconds at 100%.
engine::Co UIController::loadingCover() {
    // Game time stands still while the cover is up: the player cannot act under it, so nothing may
    // act on the player either. The hold goes however the routine ends, also when its scene goes.
    engine::TimeHold hold;
    if (loadingFake) hold.take(world().time());
    for (int n = 0; n <= 100; n += loadingStep) {
        setText(txt_LoadingFake, "Loading " + std::to_string(n) + "%");
        co_await engine::nextFrame();
    }
    // Real time, because a game-time wait would stand still under the hold.
    co_await engine::waitReal(2);
    // Cleared only at the end, so a cover cut short still counts as not shown.
    isFirstLoadingFake = false;
    setActive(loadingFake, false);
}

void UIController::start() {
    startCoroutine(activeUpgradeMenu());
    // Until a first level is passed the stick shows from the start; later it waits for
    // ShowPlayStarted.
    setActive(joystick, StageController::GetTotalLevelPass() <= 0);
    TotalShowGameCompleted();
    setText(txt_Money, std::to_string(Utils::GetTotalMoney()));
    setText(txt_countEnemyIngame, std::to_string(enemiesLeftOnMap()));
    showLevelIndicators();
    askForRatingOnce();
}

// The stage is tested after the wait, so the menu does not open over play that has begun
// meanwhile. With no level passed yet it is kept hidden.
engine::Co UIController::activeUpgradeMenu() {
    co_await engine::wait(timeToActiveUpgrade);
    if (currentStage() == GameStage::Ready) setActive(PanelMenuUpgrade, StageController::GetTotalLevelPass() > 0);
}

// Lights the indicators up to the current level and bounces a marker at the last. With 5
// indicators, level 3 lights entries 0 to 2 and marks the row of entry 2, while level 7 is cut to
// 5. Stage 0 shows none.
void UIController::showLevelIndicators() {
    if (Utils::GetStage() == 0) return;
    // A record can hold level 0 (a fresh one, or one repaired from an unreadable value): there is
    // no indicator for it, so it shows none rather than reading before the first.
    int L = std::min(StageController::GetCurrentLevel(), static_cast<int>(currentLevel.size()));
    if (L < 1) return;
    if (engine::GameObject* indicator = currentLevel[static_cast<size_t>(L - 1)].get()) {
        // The marker is the third child of the indicator's parent, so the order in the scene
        // matters.
        engine::Transform* row = indicator->transform().parent();
        if (row && row->childCount() > 2) {
            engine::GameObject& marker = row->child(2)->gameObject();
            marker.setActive(true);
            if (auto* rect = marker.getComponent<engine::RectTransform>()) {
                rect->setAnchoredPosition({0, levelMarkerY});
                anchoredYTo(*rect, levelMarkerBounceY, 0.5f).setLoops(-1, engine::LoopType::Yoyo);
            }
        }
    }
    for (int i = 0; i < L; ++i) setActive(currentLevel[static_cast<size_t>(i)], true);
}

// The button check comes first, so in the run that makes the request the button stays; it is
// hidden from the next start on.
void UIController::askForRatingOnce() {
    if (Utils::GetShowPopupRating() > 0 && btnRating) btnRating->gameObject().setActive(false);
    if (StageController::GetTotalLevelPass() == ratingRequestTotal && Utils::GetShowPopupRating() == 0) {
        mygame::plugin::Android::GameHelper::appReview();
        Utils::SetShowPopupRating(1);
    }
}

// Each case sets all three mode bars, so a call replaces whatever mode was shown before.
void UIController::UpdateUIGameMode(GameMode _gameMode) {
    switch (_gameMode) {
    case GameMode::Normal:
    case GameMode::Tutorial: {
        bool tutorial = _gameMode == GameMode::Tutorial;
        setActive(barGameNomal, true);
        setActive(barGameBoss, false);
        setActive(barGameCollection, false);
        setText(txt_Stage, tutorial ? std::string("TUTORIAL") : "STAGE " + std::to_string(StageController::GetCurrentStage()));
        setActive(barCurrentLevel, !tutorial);
        break;
    }
    case GameMode::Collection:
        for (const ObjectRef* o : {&iconEnemy, &barEnemyEndGame, &barGameNomal, &barGameBoss}) setActive(*o, false);
        setActive(barGameCollection, true);
        setText(txt_Stage, "COLLECTION");
        countStar = 3;
        if (txt_percentResult) txt_percentResult->gameObject().setActive(false);
        if (bar_Finish) bar_Finish->gameObject().setActive(false);
        // A collection map has no enemy to count: its suitcase bar says how far it is.
        if (txt_countEnemyIngame) txt_countEnemyIngame->gameObject().setActive(false);
        break;
    case GameMode::Boss:
        setActive(barGameNomal, false);
        setActive(barGameCollection, false);
        setActive(barGameBoss, true);
        setText(txt_Stage, "BOSS");
        showBossContract();
        break;
    }
}

void UIController::showBossContract() { setActive(PanelContract, true); }

void UIController::ShowPlayStarted() {
    setActive(joystick, true);
    if (btnShop) btnShop->gameObject().setActive(false);
    setActive(barCurrentLevel, false);
    setActive(PanelMenuUpgrade, false);
    if (showPopupGameInMarket) showPopupGameInMarket->gameObject().setActive(false);
}

void UIController::SetBarFinish() {
    // A collection map has no enemy from the start: it shows no count and no cleared mark, and
    // its banner waits for the last suitcase (HudGauges shows it).
    const MapController* map = MapController::Instance();
    if (map && map->gameMode == GameMode::Collection) return;
    int left = enemiesLeftOnMap();
    setText(txt_countEnemyIngame, std::to_string(left));
    // The counter also leads to the cleared mark, so without it neither mark nor banner is shown.
    if (left != 0 || !txt_countEnemyIngame) return;
    engine::GameObject& counter = txt_countEnemyIngame->gameObject();
    counter.setActive(false);
    engine::Transform* parent = counter.transform().parent();
    if (parent && parent->childCount() > 2) parent->child(2)->gameObject().setActive(true);
    setActive(panelLevelClear, true);
}

void UIController::UpdateMoney() {
    engine::Text* text = txt_Money.get();
    if (!text) return;
    text->setText(std::to_string(Utils::GetTotalMoney()));
    engine::Ref<engine::Transform> t(&text->transform());
    engine::tween::scale(text->transform(), moneyPopScale, 0.25f).onComplete([t] {
        if (engine::Transform* tr = t.get()) engine::tween::scale(*tr, 1.f, 0.1f);
    });
}

// Grows the popup in 0.15 s, waits 1.5 s and shrinks it in 0.25 s. It stays active at scale 0,
// from which the next message grows again.
void UIController::PopupError(std::string_view textError) {
    setText(txt_NotEnoughMoney, textError);
    engine::GameObject* popup = popupNotEnoughMoney.get();
    if (!popup) return;
    popup->setActive(true);
    engine::Ref<engine::Transform> t(&popup->transform());
    engine::tween::scale(popup->transform(), 1.f, 0.15f).onComplete([t] {
        if (engine::Transform* tr = t.get()) engine::tween::scale(*tr, 0.f, 0.25f).setDelay(1.5f);
    });
}

// A second pick-up replaces the first gun's countdown rather than running beside it.
void UIController::UpdateInfoItemGun(float _timer) {
    stopCoroutine(itemGunRoutine_);
    itemGunRoutine_ = startCoroutine(UpdateItemGun(_timer));
}

engine::Co UIController::UpdateItemGun(float _timer) {
    engine::Image* timer = imgExistItemsGun.get();
    if (!timer) co_return;
    // Past the first co_await the raw pointer may be stale, so the loop goes through this Ref.
    engine::Ref<engine::Image> img(timer);
    timer->gameObject().setActive(true);
    if (timer->transform().childCount() > 0) {
        engine::Transform& icon = *timer->transform().child(0);
        engine::tween::kill(icon);  // one pulse per icon, however many guns were picked up
        // A killed pulse can stop anywhere between 0.95 and 1, so the scale is reset first.
        icon.setLocalScale(engine::Vec3::one());
        engine::tween::scale(icon, 0.95f, 0.25f).setLoops(-1, engine::LoopType::Yoyo);
    }
    float total = _timer, remaining = _timer;
    // A timer of 0 skips the loop and so the division by it. With 8 s given and 6 s left the fill
    // is 0.75 and the text "6"; 5.5 also rounds to "6".
    while (remaining > 0) {
        remaining -= world().time().deltaTime;
        if (engine::Image* i = img.get()) i->fillAmount = remaining / total;
        setText(timeExistItemsGun, std::to_string(static_cast<int>(std::lround(remaining))));
        co_await engine::nextFrame();
    }
    if (engine::Image* i = img.get()) i->gameObject().setActive(false);
}

engine::Co UIController::DelayShowPanelReward() {
    co_await engine::wait(2);
    setActive(PanelReward, true);
}

// The panels follow the stage given at the call, but TotalShowGameCompleted picks its texts from
// the manager's stage after the delay.
engine::Co UIController::UpdatePopup(GameStage _gameStage, float timeDelay) {
    co_await engine::wait(timeDelay);
    switch (_gameStage) {
    case GameStage::GameOver:
    case GameStage::GameCompleted:
        setActive(panelIngame, false);
        setActive(panelWaitContinue, false);
        setActive(panelGameCompleted, true);
        countStar = _gameStage == GameStage::GameCompleted ? 3 : 0;
        TotalShowGameCompleted();
        break;
    case GameStage::WaitContinue:
        setActive(panelIngame, false);
        setActive(panelGameCompleted, false);
        setActive(panelWaitContinue, true);
        break;
    default:
        break;
    }
}

// Integer division rounds down: 3 of 8 gives 300 / 8 = 37, so "37%". The clamp keeps the result
// within 0 to 100, and a map with nothing to kill counts as complete.
std::string UIController::percentText(int killed, int total) {
    if (total <= 0) return "100%";
    return std::to_string(std::clamp(killed, 0, total) * 100 / total) + "%";
}

// When the stage is neither of the two end stages, the result texts are left alone and only the
// money count runs. On a failure, 10 enemies with 4 left give "6/10" and "60%".
void UIController::TotalShowGameCompleted() {
    GameStage stage = currentStage();
    std::string total = std::to_string(totalvalue);
    if (stage == GameStage::GameCompleted) {
        setText(txt_Result, "LEVEL COMPLETED!");
        setText(txt_btnResult, "NEXT");
        setText(txt_countEnemy, total + "/" + total);
        setText(txt_percentResult, percentText(totalvalue, totalvalue));
    } else if (stage == GameStage::GameOver) {
        setText(txt_Result, "LEVEL FAILED!");
        setText(txt_btnResult, "REPLAY");
        int killed = totalvalue - enemiesLeftOnMap();
        setText(txt_countEnemy, std::to_string(killed) + "/" + total);
        setText(txt_percentResult, percentText(killed, totalvalue));
    }
    startCoroutine(MoneyPlusText(2.5f, txt_earnMoney, 0, playerEarnedMoney()));
}

// Counts up over the first second and then keeps writing the full sum until `s` seconds have
// passed: from 0 to 40, 0.5 s in shows "+20". The Ref is taken by value because a coroutine keeps
// its own copy of such a parameter across waits.
engine::Co UIController::MoneyPlusText(float s, engine::Ref<engine::Text> text, int startMoney, int money) {
    co_await engine::wait(0.5f);
    for (float t = 0; t < s;) {
        t += world().time().deltaTime;
        float value = static_cast<float>(startMoney) + std::clamp(t, 0.f, 1.f) * static_cast<float>(money - startMoney);
        setText(text, "+" + std::to_string(static_cast<int>(value)));
        co_await engine::nextFrame();
    }
}

// No map counts as no enemies.
int UIController::enemiesLeftOnMap() const {
    const MapController* map = MapController::Instance();
    return map ? static_cast<int>(map->listEnemies.size()) : 0;
}

// The current world is asked for only after exists() holds, and a missing world or player means 0.
int UIController::playerEarnedMoney() {
    if (!engine::World::exists()) return 0;
    const PlayerController* player = engine::World::current().findFirst<PlayerController>();
    return player ? player->countEarnMoney : 0;
}
