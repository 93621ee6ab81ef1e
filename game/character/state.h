#pragma once
#include "engine/core/reflect.h"

// What a fighting character is doing.
enum class State { Idle, Attack, Run, Dash, Die, Win };
ENGINE_ENUM(State, "Idle", "Attack", "Run", "Dash", "Die", "Win")
