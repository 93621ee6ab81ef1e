#pragma once
// Marks a pooled effect (blood, blood decal, money and health sparkles). It has no behaviour of
// its own: the effect deactivates itself when it has played, which returns it to its pool.
#include "engine/core/component.h"

class Explosion : public engine::Component {};
