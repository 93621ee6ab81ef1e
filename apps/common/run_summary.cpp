#include "apps/common/run_summary.h"

#include "game/character/gun.h"
#include "game/character/weapon_player.h"
#include "game/enemies/enemy_controller.h"
#include "game/flow/game_manager.h"
#include "game/flow/stage_controller.h"
#include "game/player/map_controller.h"
#include "game/player/player_controller.h"
#include "game/save/utils.h"

namespace apps {
namespace {

using namespace engine;

int enemiesLeft(const MapController& map) {
    int alive = 0;
    for (const auto& enemy : map.listEnemies)
        if (enemy) ++alive;
    return alive;
}

}  // namespace

// Looked up directly rather than through the singletons, whose miss is a log line that would
// then land in the summary.
void addGameFields(World& world, Json& out) {
    if (const GameManager* manager = world.findFirst<GameManager>()) out["gameStage"] = enumName(manager->gameStage);
    out["timePaused"] = world.time().paused();  // something still holds the game still (an ad, a wait)
    out["gameSeconds"] = world.time().time;      // game time run: what ads and waits held back is missing
    StageData record = StageController::Read();
    out["stage"] = record.stage;
    out["level"] = record.level;
    out["map"] = Utils::GetStage();
    out["money"] = Utils::GetTotalMoney();
    out["health"] = Utils::GetCurrentValueHealth();
    if (const MapController* map = world.findFirst<MapController>()) out["enemiesLeft"] = enemiesLeft(*map);
    Json enemies = Json::object();
    for (const EnemyController* enemy : world.findAll<EnemyController>())
        enemies[enemy->gameObject().name] = enemy->currentsValue;
    out["enemies"] = std::move(enemies);
    if (const PlayerController* player = world.findFirst<PlayerController>()) {
        Vec3 p = player->transform().position();
        Json summary = {{"x", p.x}, {"z", p.z}, {"yaw", player->transform().eulerAngles().y},
                        {"state", enumName(player->state)}};
        if (const WeaponPlayer* weapon = player->getComponentInChildren<WeaponPlayer>())
            summary["gun"] = enumName(weapon->gunMode);
        out["player"] = std::move(summary);
    }
}

Json runSummary(uint64_t frames, double seconds, const std::function<void(Json&)>& addGame,
                const log::Capture& log) {
    Json summary;
    summary["frames"] = frames;
    summary["seconds"] = seconds;
    addGame(summary);
    summary["log"] = log.lines();
    if (log.dropped()) summary["logLinesDropped"] = log.dropped();
    return summary;
}

}  // namespace apps
