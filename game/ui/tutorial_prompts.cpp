/*
 * Steps the player through the tutorial prompts. On each update the facts are gathered from the
 * map and the hero, nextTutorialStep decides from them without touching the scene, and show runs
 * only when the step changes, so texts and tweens are not restarted each frame.
 */
#include "game/ui/tutorial_prompts.h"

#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/player/map_controller.h"
#include "game/player/player_controller.h"
#include "game/save/utils.h"

TutorialStep nextTutorialStep(TutorialStep step, const TutorialFacts& facts) {
    if (step == TutorialStep::Done) return step;
    if (facts.won) return TutorialStep::Done;
    // Tested before the lessons, so an empty room leads to Exit from any of them.
    if (facts.enemiesLeft <= 0) return TutorialStep::Exit;
    switch (step) {
    // Moves one lesson at a time: 2.5 units reached gives Dash, and a dash made earlier then gives
    // Fight on the next update.
    case TutorialStep::Move: return facts.moved >= kTutorialMoveDistance ? TutorialStep::Dash : step;
    case TutorialStep::Dash: return facts.dashed ? TutorialStep::Fight : step;
    default: return step;
    }
}

const char* tutorialText(TutorialStep step) {
    switch (step) {
    case TutorialStep::Move: return "DRAG ANYWHERE TO MOVE";
    case TutorialStep::Dash: return "SWIPE FAST TO DASH";
    case TutorialStep::Fight: return "FOLLOW THE ARROW\nYOUR GUN FIRES BY ITSELF";
    case TutorialStep::Exit: return "ROOM CLEAR!\nON TO THE ELEVATOR";
    case TutorialStep::Done: break;
    }
    return "";
}

void TutorialPrompts::start() {
    MapController* map = world().findFirst<MapController>();
    map_ = map;
    active_ = Utils::GetStage() == 0 || (map && map->gameMode == GameMode::Tutorial);
    // Hidden before the active_ test, so it also stays off on maps without lessons.
    if (engine::GameObject* p = prompt.get()) p->setActive(false);
    if (!active_) return;
    if (PlayerController* hero = world().findFirst<PlayerController>()) {
        hero_ = hero;
        heroStart_ = hero->transform().position();
    }
    show(TutorialStep::Move);
}

void TutorialPrompts::update() {
    if (!active_ || step_ == TutorialStep::Done) return;
    const MapController* map = map_.get();
    facts_.enemiesLeft = map ? static_cast<int>(map->listEnemies.size()) : 0;
    if (const PlayerController* hero = hero_.get()) {
        engine::Vec3 d = hero->transform().position() - heroStart_;
        d.y = 0;
        // The farthest distance counts, so 3 units out and back stays 3.
        facts_.moved = std::max(facts_.moved, d.length());
        // Remembered, since the state no longer says Dash once the dash is over.
        facts_.dashed = facts_.dashed || hero->state == State::Dash;
        facts_.won = hero->state == State::Win;
    }
    TutorialStep next = nextTutorialStep(step_, facts_);
    if (next != step_) show(next);
}

void TutorialPrompts::show(TutorialStep step) {
    step_ = step;
    engine::GameObject* p = prompt.get();
    if (!p) return;
    if (step == TutorialStep::Done) {
        p->setActive(false);
        return;
    }
    if (engine::Text* t = text.get()) t->setText(tutorialText(step));
    p->setActive(true);
    // The last prompt's pulse loops forever and must end before a new one starts on the same
    // transform.
    engine::tween::kill(p->transform());
    p->transform().setLocalScale({1, 1, 1});
    engine::tween::scale(p->transform(), 1.06f, 0.6f).setEase(engine::Ease::InOutSine).setLoops(-1, engine::LoopType::Yoyo);
}
