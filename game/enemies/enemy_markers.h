#pragma once
// Empty components that content puts on enemies to mark their kind; they do nothing themselves.
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_knife_controller.h"
#include "game/flow/singleton.h"

class Enemy : public Singleton<EnemyController> {};
class EnemyKnife : public Singleton<EnemyKnifeController> {};
