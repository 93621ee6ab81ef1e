/*
 * Shows the level's name card once when play begins. At first the card is hidden and update polls
 * the GameManager until its stage is Start; show then fills in the texts and sets the countdown,
 * and later updates run it down and hide the card.
 */
#include "game/ui/stage_card.h"

#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/flow/game_manager.h"
#include "game/flow/stage_controller.h"
#include "game/player/map_controller.h"

// Level 7 in stage 2 gives "LEVEL 7" over "STAGE 2", or "BOSS FIGHT" over "STAGE 2" on a boss map;
// tutorial and collection maps ignore both numbers.
StageCardText stageCardText(GameMode mode, int stage, int total) {
    const std::string stageName = "STAGE " + std::to_string(stage);
    switch (mode) {
    case GameMode::Tutorial: return {"TUTORIAL", "LEARN THE MOVES"};
    case GameMode::Boss: return {"BOSS FIGHT", stageName};
    case GameMode::Collection: return {"BONUS LEVEL", "OPEN EVERY SUITCASE"};
    case GameMode::Normal: break;
    }
    return {"LEVEL " + std::to_string(total), stageName};
}

void StageCard::reflect(engine::Fields<StageCard>& f) {
    f("card", &StageCard::card, {.about = "shown and popped in as play starts"})("title", &StageCard::title)(
        "subtitle", &StageCard::subtitle)(
        "seconds", &StageCard::seconds, {.min = 0, .unit = "s", .about = "real seconds the card stays"});
}

void StageCard::start() {
    if (engine::GameObject* c = card.get()) c->setActive(false);
}

void StageCard::update() {
    if (!shown_) {
        if (!game_) game_ = world().findFirst<GameManager>();  // quietly: a HUD tested alone has none
        const GameManager* game = game_.get();
        if (game && game->gameStage == GameStage::Start) show();
        return;
    }
    if (left_ <= 0) return;
    // Unscaled time keeps the card's stay the same when game time is slowed or held.
    left_ -= world().time().unscaledDeltaTime;
    if (left_ <= 0)
        if (engine::GameObject* c = card.get()) c->setActive(false);
}

void StageCard::show() {
    // Set first, so a missing card is not tried again on each frame.
    shown_ = true;
    const MapController* map = MapController::Instance();
    const StageCardText text = stageCardText(map ? map->gameMode : GameMode::Normal, StageController::GetCurrentStage(),
                                             StageController::GetTotalLevelPass());
    if (engine::Text* t = title.get()) t->setText(text.title);
    if (engine::Text* t = subtitle.get()) t->setText(text.subtitle);
    engine::GameObject* c = card.get();
    if (!c) return;
    c->setActive(true);
    // Starting small lets OutBack overshoot full size and settle.
    c->transform().setLocalScale({0.6f, 0.6f, 0.6f});
    engine::tween::scale(c->transform(), 1.f, 0.3f).setEase(engine::Ease::OutBack);
    left_ = seconds;
}
