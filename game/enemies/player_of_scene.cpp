#include "game/enemies/player_of_scene.h"

#include "engine/core/world.h"
#include "game/character/base_character.h"

namespace {
// Found once per scene: every enemy asks at its start.
engine::Ref<BaseCharacter> cached;
}  // namespace

BaseCharacter* PlayerOfScene() {
    if (BaseCharacter* live = cached.get()) return live;
    if (!engine::World::exists()) return nullptr;
    for (BaseCharacter* c : engine::world().findAll<BaseCharacter>())
        if (c->compareTag("Player")) {
            cached = c;
            return c;
        }
    return nullptr;
}
