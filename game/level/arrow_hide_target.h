#pragma once
// An empty marker that content can put on an object; nothing in the game reads it.
#include "engine/core/component.h"

class ArrowHideTarget : public engine::Component {};
