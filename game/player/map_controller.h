#pragma once
// The map's own record of what the level is: its kind and the enemies placed in it. Enemies the
// spawner adds later are not in the list; the player's search prunes the dead ones, and an empty
// list means the level is cleared. The map also says where the player starts: an object named
// "PlayerStart" anywhere in it.
#include <string_view>
#include <vector>

#include "engine/core/transform.h"
#include "game/flow/game_stage.h"
#include "game/flow/singleton.h"

class EnemyController;

class MapController : public Singleton<MapController> {
public:
    using Super = engine::Component;
    static constexpr std::string_view playerStartName = "PlayerStart";

    engine::Ref<engine::Transform> transGetChildEnemy;  // its direct children are the placed enemies
    std::vector<engine::Ref<EnemyController>> listEnemies;
    GameMode gameMode = GameMode::Normal;

    static void reflect(engine::Fields<MapController>& f) {
        f("transGetChildEnemy", &MapController::transGetChildEnemy)("gameMode", &MapController::gameMode);
    }

protected:
    // Done at creation rather than at start, so the player's start never finds the list empty,
    // nor the camera its offset taken from where the player stood before, by the order in which
    // they start. The scene therefore creates the HUD and the player before the map.
    void awake() override;

private:
    void tellHudGameMode();
    void collectPlacedEnemies();
    // Moves the scene's player to the map's start, if both exist, with its capsule, its agent
    // and the camera.
    void placePlayer();
};
