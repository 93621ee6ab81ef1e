#pragma once
// The end-of-run JSON summary that liftshot-sim prints and `liftshot --summary` writes: frames,
// seconds, the game's state (`addGameFields`) and the log lines written, in order. One writer,
// so that a replay's summary can be held against its recording's field by field.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/json/json.h"

namespace apps {

// The state of the attempt and the stored progress: gameStage, timePaused, gameSeconds, stage,
// level, map, money, health, enemiesLeft, enemies (hit points by name), player (x, z, yaw, state,
// gun). Fields whose holder is not in the scene are left out.
void addGameFields(engine::World& world, engine::Json& out);

engine::Json runSummary(uint64_t frames, double seconds, const std::function<void(engine::Json&)>& addGame,
                        const std::vector<std::string>& log);

}  // namespace apps
