#pragma once
// The step that tests advance the world by: one frame at 60 frames a second.

inline constexpr float kStep = 1.f / 60.f;
