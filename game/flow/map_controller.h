#pragma once
// The map's own record of what the level is: its kind and the enemies placed in it. Enemies the
// spawner adds later are not in the list; the player's search prunes the dead ones, and an empty
// list means the level is cleared.
#include <vector>

#include "engine/core/transform.h"
#include "game/flow/game_stage.h"
#include "game/flow/singleton.h"

class EnemyController;

class MapController : public Singleton<MapController> {
public:
    using Super = engine::Component;
    engine::Ref<engine::Transform> transGetChildEnemy;  // its direct children are the placed enemies
    std::vector<engine::Ref<EnemyController>> listEnemies;
    GameMode gameMode = GameMode::Normal;

    static void reflect(engine::Fields<MapController>& f) {
        f("transGetChildEnemy", &MapController::transGetChildEnemy)("gameMode", &MapController::gameMode);
    }

protected:
    // Filled at creation rather than at start, so the player's start never finds it empty by
    // the order in which the two start.
    void awake() override;

private:
    // Waits for the HUD's UpdateUIGameMode.
    void tellHudGameMode() {}
    void collectPlacedEnemies();
};
