/*
 * Places the effect at the followed transform each frame and copies only its yaw. The offset is
 * added as it stands, so it does not turn with the player.
 */
#include "game/player/dash_fx.h"

#include "engine/anim/anim_methods.h"
#include "engine/core/transform.h"

void DashFx::animMethods(engine::AnimMethods& m) {
    m.add<&DashFx::PlayFx>("PlayFx").add<&DashFx::ResetFx>("ResetFx").add<&DashFx::SetEmiter>("SetEmiter");
}

void DashFx::update() {
    const engine::Transform* followed = player.get();
    if (!followed) return;
    transform().setPosition(followed->position() + offset);
    transform().setEulerAngles({0, followed->eulerAngles().y, 0});
}
