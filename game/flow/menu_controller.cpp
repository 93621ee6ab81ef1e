/*
 * Connects the title buttons to a scene load and a quit request.
 */
#include "game/flow/menu_controller.h"

#include <string>

#include "engine/core/world.h"

namespace Vantor {

void MenuController::awake() {
    // Either button may be unset; its action is then simply not connected.
    if (engine::Button* play = btnPlay.get()) play->onClick.addListener([this] { PlayGame(); });
    if (engine::Button* exit = btnExit.get()) exit->onClick.addListener([this] { Exit(); });
}

void MenuController::PlayGame() { world().loadScene(std::string(loaderScene)); }

void MenuController::Exit() { world().requestQuit(); }

}  // namespace Vantor
