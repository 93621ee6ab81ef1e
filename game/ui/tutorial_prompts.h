#pragma once
// The first map's prompts, one at a time, each until the player has done it: drag to move, swipe
// to dash, follow the arrow while the gun fires by itself, then the way out once the room is
// clear. Clearing the room early skips what is left of the lessons. Only on map 0 or a map of
// kind `Tutorial`.
#include "engine/core/reflect.h"
#include "engine/math/vec.h"
#include "engine/ui/text.h"

class MapController;
class PlayerController;

enum class TutorialStep { Move, Dash, Fight, Exit, Done };

// What the prompts watch, read each frame.
struct TutorialFacts {
    float moved = 0;       // ground distance the hero is from where he started
    bool dashed = false;   // a dash has happened
    int enemiesLeft = 0;
    bool won = false;      // the hero is in the elevator
};

// Distance the hero must walk before the move lesson counts as learnt.
inline constexpr float kTutorialMoveDistance = 2.5f;

TutorialStep nextTutorialStep(TutorialStep step, const TutorialFacts& facts);
// The prompt of a step; empty for `Done`.
const char* tutorialText(TutorialStep step);

class TutorialPrompts : public engine::Component {
public:
    engine::Ref<engine::GameObject> prompt;
    engine::Ref<engine::Text> text;

    static void reflect(engine::Fields<TutorialPrompts>& f) {
        f("prompt", &TutorialPrompts::prompt, {.about = "the backing shown while a lesson is on"})(
            "text", &TutorialPrompts::text, {.about = "the lesson's words"});
    }

    TutorialStep step() const { return step_; }

protected:
    void start() override;
    void update() override;

private:
    void show(TutorialStep step);

    bool active_ = false;
    TutorialStep step_ = TutorialStep::Move;
    TutorialFacts facts_;
    engine::Ref<PlayerController> hero_;
    engine::Ref<MapController> map_;
    engine::Vec3 heroStart_;
};
