#pragma once
// Content faults that would repeat every frame (an event method nobody has, an unknown state or
// parameter) are written to the log the first time only.
#include <string>

#include "engine/core/log.h"

namespace engine::anim {

// Writes `line` unless a line with the same key was written before; returns whether it wrote.
bool reportOnce(const std::string& key, const std::string& line, log::Level level = log::Level::Error);

}  // namespace engine::anim
