#include "game/ui/loading_controller.h"

#include <string>

#include "engine/core/world.h"

void LoadingController::start() {
    // Cached resources are shared with whatever still holds them, so dropping the cache frees
    // only what nothing uses any more.
    world().resources().clear();
    world().loadScene(std::string(gameScene));
}
