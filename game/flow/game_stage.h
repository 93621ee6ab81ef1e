#pragma once
#include "engine/core/reflect.h"

// The state of one load of the scene "Game"; it never returns to an earlier value in one load.
enum class GameStage { Ready, Start, Resum, Pause, GameCompleted, WaitContinue, GameOver };
ENGINE_ENUM(GameStage, "Ready", "Start", "Resum", "Pause", "GameCompleted", "WaitContinue", "GameOver")

// The kind of a level, set on each map template.
enum class GameMode { Normal, Tutorial, Collection, Boss };
ENGINE_ENUM(GameMode, "Normal", "Tutorial", "Collection", "Boss")
