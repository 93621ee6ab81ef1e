/*
 * Tints an image while it is pressed and runs a callback on the press. start() has to cache the
 * image and its normal colour first; release and disable then both put that colour back.
 */
#include "game/ui/button_controller.h"

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"

void ButtonController::reflect(engine::Fields<ButtonController>& f) { f("buttonType", &ButtonController::buttonType); }

void ButtonController::start() {
    buttonImage = gameObject().getComponent<engine::Image>();
    engine::Image* image = buttonImage.get();
    // No image means no pulse either, since this return skips the tween.
    if (!image) return;
    defaultColor = image->color;
    colorChange = {0.8f, 0.8f, 0.8f, 1};
    if (buttonType == ButtonType::ADs)
        engine::tween::scale(transform(), 1.1f, 1.2f).setLoops(-1, engine::LoopType::Yoyo);
}

void ButtonController::onPointerDown(const engine::PointerEventData&) {
    if (engine::Image* image = buttonImage.get()) image->color = colorChange;
    // Runs after the tint, so a callback that disables this object still gets the colour restored
    // by onDisable().
    if (CallFunc) CallFunc();
}

void ButtonController::onPointerUp(const engine::PointerEventData&) { restoreColour(); }

void ButtonController::onDisable() { restoreColour(); }

void ButtonController::restoreColour() {
    if (engine::Image* image = buttonImage.get()) image->color = defaultColor;
}
