/*
 * Keeps the HUD's gauges in step with the game by polling. The level track is written once at
 * start; after that each update reads the map's mode, refreshes the hero's bar, and lets the boss
 * and suitcase gauges return at once unless the mode is theirs. Characters and suitcases are
 * looked up when first needed and held as references that may become empty, so each use resolves
 * them again. The free functions above the class code hold the arithmetic and touch no scene
 * object.
 */
#include "game/ui/hud_gauges.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "game/character/health_controller.h"
#include "game/enemies/enemy_controller.h"
#include "game/flow/stage_controller.h"
#include "game/flow/vali_controller.h"
#include "game/player/map_controller.h"
#include "game/player/player_controller.h"
#include "game/save/utils.h"
#include "game/ui/ui_controller.h"

float gaugeFill(float current, float max) {
    // The negated test also catches a NaN max, which would pass a plain max <= 0 check; past it
    // the division is by a positive number. A current of 150 over 100 is clamped to 1.
    if (!(max > 0)) return 0;
    return std::clamp(current / max, 0.f, 1.f);
}

std::string hitPointsText(float current, float max) {
    // Negative values are raised to 0 before rounding up: 0.2 of 99.5 reads "1/100", and -3 of
    // 99.5 reads "0/100".
    int shown = static_cast<int>(std::ceil(std::max(current, 0.f)));
    return std::to_string(shown) + "/" + std::to_string(static_cast<int>(std::ceil(std::max(max, 0.f))));
}

TrackSlot levelTrackSlot(int stage, int currentLevel, int slot) {
    constexpr int perStage = StageController::maxLevelReset;
    TrackSlot s;
    // Numbers run on across stages: slot 3 of stage 2 is perStage + 3. A stage below 1 counts as
    // stage 1, so the number never drops below the slot.
    s.number = perStage * (std::max(stage, 1) - 1) + slot;
    s.mark = slot < currentLevel ? TrackMark::Played : slot == currentLevel ? TrackMark::Current : TrackMark::Ahead;
    s.boss = slot == perStage;
    return s;
}

void HudGauges::reflect(engine::Fields<HudGauges>& f) {
    f("heroFill", &HudGauges::heroFill)("heroText", &HudGauges::heroText)("bossFill", &HudGauges::bossFill)(
        "bossName", &HudGauges::bossName)("listBossData", &HudGauges::listBossData)(
        "collectionFill", &HudGauges::collectionFill)("collectionText", &HudGauges::collectionText)(
        "trackNumbers", &HudGauges::trackNumbers)("trackBossMarks", &HudGauges::trackBossMarks);
}

void HudGauges::start() { showTrack(); }

void HudGauges::update() {
    const MapController* map = MapController::Instance();
    // Without a map the mode falls back to Normal, which leaves only the hero's gauge active.
    GameMode mode = map ? map->gameMode : GameMode::Normal;
    showHero();
    showBoss(mode);
    showSuitcases(mode);
}

void HudGauges::showTrack() {
    int stage = StageController::GetCurrentStage();
    int level = StageController::GetCurrentLevel();
    // Vector index 0 is slot 1, hence the + 1; labels left unset are skipped without shifting the
    // others.
    for (size_t i = 0; i < trackNumbers.size(); ++i)
        if (engine::Text* t = trackNumbers[i].get())
            t->setText(std::to_string(levelTrackSlot(stage, level, static_cast<int>(i) + 1).number));
    for (size_t i = 0; i < trackBossMarks.size(); ++i)
        if (engine::GameObject* o = trackBossMarks[i].get())
            o->setActive(levelTrackSlot(stage, level, static_cast<int>(i) + 1).boss);
}

void HudGauges::showHero() {
    // The search repeats each frame while the reference is empty, so a hero who appears later is
    // still picked up; until then the bar and text are left as they are.
    if (!hero_) hero_ = world().findFirst<PlayerController>();
    const HealthController* hero = hero_.get();
    if (!hero) return;
    // The hero's hit points live in the store, across the attempts of a level.
    float current = Utils::GetCurrentValueHealth();
    if (engine::Image* fill = heroFill.get()) fill->fillAmount = gaugeFill(current, hero->maxValue);
    if (engine::Text* t = heroText.get()) t->setText(hitPointsText(current, hero->maxValue));
}

HealthController* HudGauges::findBoss() const {
    const MapController* map = MapController::Instance();
    if (!map) return nullptr;
    HealthController* best = nullptr;
    // The strict comparison keeps the first of equals: maximums of 100, 300 and 300 pick the
    // second enemy.
    for (const auto& ref : map->listEnemies)
        if (EnemyController* e = ref.get(); e && (!best || e->maxValue > best->maxValue)) best = e;
    return best;
}

// The boss is found once: the map's list drops it when it dies, and the bar must then read empty.
void HudGauges::showBoss(GameMode mode) {
    if (mode != GameMode::Boss) return;
    if (!boss_) boss_ = findBoss();
    if (!bossNamed_) {
        const ListBossData* list = listBossData.get(world().resources());
        if (engine::Text* t = bossName.get(); t && list) t->setText(list->current(StageController::GetCurrentStage()).bossName);
        // Set even when the label or the list is missing, so the name is tried once and not on
        // every frame.
        bossNamed_ = true;
    }
    const HealthController* boss = boss_.get();
    if (engine::Image* fill = bossFill.get()) fill->fillAmount = boss ? gaugeFill(boss->currentsValue, boss->maxValue) : 0;
}

SuitcaseCount HudGauges::suitcases() const {
    SuitcaseCount count;
    // Counted afresh on each call; a reference whose suitcase is gone adds to neither number.
    for (const auto& ref : suitcases_)
        if (const ValiController* v = ref.get()) {
            ++count.total;
            if (v->opened()) ++count.opened;
        }
    return count;
}

void HudGauges::showSuitcases(GameMode mode) {
    if (mode != GameMode::Collection) return;
    if (!suitcasesGathered_) {
        for (ValiController* v : world().findAll<ValiController>(true)) suitcases_.emplace_back(v);
        suitcasesGathered_ = true;
    }
    SuitcaseCount count = suitcases();
    if (engine::Image* fill = collectionFill.get())
        fill->fillAmount = gaugeFill(static_cast<float>(count.opened), static_cast<float>(count.total));
    if (engine::Text* t = collectionText.get()) t->setText(std::to_string(count.opened) + "/" + std::to_string(count.total));
    if (count.allOpened() && !clearShown_) {
        // Latched so the banner is switched on once: if something hides it later, the next frame
        // does not bring it back.
        clearShown_ = true;
        if (UIController* hud = getComponent<UIController>(); hud && hud->panelLevelClear) hud->panelLevelClear->setActive(true);
    }
}
