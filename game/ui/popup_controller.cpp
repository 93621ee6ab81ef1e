/*
 * Hides its own object when the close button is clicked or space goes down; without a button,
 * space alone still works.
 */
#include "game/ui/popup_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/ui/hud_objects.h"

void PopupController::awake() {
    if (!closePopup) return;
    engine::Ref<engine::GameObject> self(&gameObject());
    closePopup->onClick.addListener([self] { hud::setActive(self, false); });
}

void PopupController::update() {
    if (world().input().keyDown("space")) gameObject().setActive(false);
}
