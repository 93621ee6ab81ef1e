// The game itself: the scene "Game" from the content folder, its summary read from the classes
// that hold the state of the attempt and the stored progress.
#include "apps/common/run_summary.h"
#include "engine/core/world.h"
#include "game/flow/game_manager.h"
#include "game/flow/stage_controller.h"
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

    void summarize(Json& out) const override { apps::addGameFields(*world_, out); }

    std::optional<ContentError> contentFault() const override {
        const GameManager* manager = world_->findFirst<GameManager>();
        if (!manager || manager->missingMap < 0) return std::nullopt;
        return ContentError(std::string(GameManager::mapPathPrefix) + std::to_string(manager->missingMap), "",
                            "no such map in the content folder");
    }

private:
    World* world_ = nullptr;
    mutable Ref<GameManager> attempt_;
    mutable int levelsPassedAtStart_ = 0;
};

}  // namespace

std::unique_ptr<SimGame> makeLiftshotGame() { return std::make_unique<LiftshotGame>(); }

}  // namespace sim
