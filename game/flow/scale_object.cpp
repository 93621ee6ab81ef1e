#include "game/flow/scale_object.h"

#include "engine/anim/animation.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "game/flow/stage_controller.h"

void ScaleObject::onEnable() {
    // One pulse at a time: being enabled again must not stack a second endless tween on the scale.
    engine::tween::kill(transform());
    engine::tween::scale(transform(), 0.9f, 1.f)
        .setDelay(0.9f)
        .setEase(engine::Ease::Linear)
        .setLoops(-1, engine::LoopType::Yoyo);

    bool stageJustBegun = StageController::GetCurrentLevel() == 1 && StageController::GetTotalLevelPass() <= 50 &&
                          StageController::GetCurrentStage() >= 2;
    if (!stageJustBegun || transform().childCount() == 0) return;
    if (auto* badge = transform().child(0)->gameObject().getComponent<engine::Animation>()) badge->play(badgeClip);
}
