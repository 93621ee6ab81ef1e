// The game itself: the scene "Game" from the content folder, its summary read from the classes
// that hold the state of the attempt and the stored progress.
#include "engine/core/world.h"
#include "game/character/gun.h"
#include "game/character/weapon_player.h"
#include "game/enemies/enemy_controller.h"
#include "game/flow/game_manager.h"
#include "game/flow/stage_controller.h"
#include "game/player/map_controller.h"
#include "game/player/player_controller.h"
#include "game/save/utils.h"
#include "sim_game.h"

namespace sim {
namespace {

using namespace engine;

class LiftshotGame : public SimGame {
public:
    void start(World& world, const Options& options) override {
        world_ = &world;
        // The map number is read when the scene is created, so the switch is stored first.
        if (options.map) Utils::SetStage(*options.map);
        world.loadScene("Game");
    }

    // Looked up directly rather than through the singletons, whose miss is a log line that
    // would then land in the summary.
    bool reached(Until until) const override {
        GameManager* manager = world_->findFirst<GameManager>();
        if (!manager) return false;
        // A level is completed when its win is recorded, which on a normal map comes at the end
        // of the elevator ride, after the state has changed: stopping at the state alone would
        // leave the saved progress a level behind.
        if (manager != attempt_.get()) {
            attempt_ = manager;
            levelsPassedAtStart_ = StageController::GetTotalLevelPass();
        }
        bool completed = manager->gameStage == GameStage::GameCompleted &&
                         StageController::GetTotalLevelPass() != levelsPassedAtStart_;
        bool over = manager->gameStage == GameStage::GameOver || manager->gameStage == GameStage::WaitContinue;
        switch (until) {
            case Until::Completed: return completed;
            case Until::Over: return over;
            case Until::Any: return completed || over;
        }
        return false;
    }

    void summarize(Json& out) const override {
        if (const GameManager* manager = world_->findFirst<GameManager>())
            out["gameStage"] = enumName(manager->gameStage);
        StageData record = StageController::Read();
        out["stage"] = record.stage;
        out["level"] = record.level;
        out["map"] = Utils::GetStage();
        out["money"] = Utils::GetTotalMoney();
        out["health"] = Utils::GetCurrentValueHealth();
        if (const MapController* map = world_->findFirst<MapController>()) out["enemiesLeft"] = enemiesLeft(*map);
        // Each enemy still in the scene, by name, with its hit points.
        Json enemies = Json::object();
        for (const EnemyController* enemy : world_->findAll<EnemyController>())
            enemies[enemy->gameObject().name] = enemy->currentsValue;
        out["enemies"] = std::move(enemies);
        if (const PlayerController* player = world_->findFirst<PlayerController>()) {
            Vec3 p = player->transform().position();
            Json summary = {{"x", p.x}, {"z", p.z}, {"yaw", player->transform().eulerAngles().y},
                            {"state", enumName(player->state)}};
            if (const WeaponPlayer* weapon = player->getComponentInChildren<WeaponPlayer>())
                summary["gun"] = enumName(weapon->gunMode);
            out["player"] = std::move(summary);
        }
    }

    std::optional<ContentError> contentFault() const override {
        const GameManager* manager = world_->findFirst<GameManager>();
        if (!manager || manager->missingMap < 0) return std::nullopt;
        return ContentError(std::string(GameManager::mapPathPrefix) + std::to_string(manager->missingMap), "",
                            "no such map in the content folder");
    }

private:
    static int enemiesLeft(const MapController& map) {
        int alive = 0;
        for (const auto& enemy : map.listEnemies)
            if (enemy) ++alive;
        return alive;
    }

    World* world_ = nullptr;
    mutable Ref<GameManager> attempt_;
    mutable int levelsPassedAtStart_ = 0;
};

}  // namespace

std::unique_ptr<SimGame> makeLiftshotGame() { return std::make_unique<LiftshotGame>(); }

}  // namespace sim
