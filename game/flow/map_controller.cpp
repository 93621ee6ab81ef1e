#include "game/flow/map_controller.h"

void MapController::awake() {
    Singleton<MapController>::awake();
    tellHudGameMode();
    collectPlacedEnemies();
}
