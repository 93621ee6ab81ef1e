#pragma once
// The end-of-run JSON summary that liftshot-sim prints and `liftshot --summary` writes: frames,
// seconds, the game's state (`addGameFields`) and the log lines written, in order (with
// "logLinesDropped" when the capture kept only its first lines). One writer, so that a replay's
// summary can be held against its recording's field by field. Written with engine::json::write,
// which carries any bytes.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/json/json.h"

namespace apps {

// The state of the attempt and the stored progress: gameStage, timePaused, gameSeconds, stage,
// level, map, money, health, enemiesLeft, enemies (hit points by name), player (x, z, yaw, state,
// gun). Fields whose holder is not in the scene are left out.
void addGameFields(engine::World& world, engine::Json& out);

engine::Json runSummary(uint64_t frames, double seconds, const std::function<void(engine::Json&)>& addGame,
                        const engine::log::Capture& log);

}  // namespace apps
