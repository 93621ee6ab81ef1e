#include "game/level/direction_arrow.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/ui/graphic.h"

using namespace engine;

void DirectionArrow::onEnable() {
    // Call site for the on-screen joystick of the player's controls: find it among the parents,
    // subscribe to its pointer-up (hide) and value-changed (UpdateDirectionArrow) events and hide
    // the arrow. No joystick class exists yet, so every arrow is one without a joystick.
    log::info(noJoystickLine);
}

void DirectionArrow::onDestroy() {
    // Call site for leaving the joystick's two events, once there is a joystick to subscribe to.
}

float DirectionArrow::HeadingDegrees(Vec2 position) {
    float lengths = position.length();  // times |(1, 0)|
    float angle = 0;
    if (lengths >= 1e-15f) {
        float cosine = std::clamp(position.x / lengths, -1.f, 1.f);
        angle = std::acos(cosine) * mathf::kRad2Deg;
    }
    return position.y > 0 ? angle : -angle;
}

void DirectionArrow::UpdateDirectionArrow(Vec2 position) {
    if (position.length() == 0) return;
    if (!shown_) SetShown(true);
    transform().setLocalEulerAngles({0, 0, HeadingDegrees(position)});
}

void DirectionArrow::SetShown(bool on) {
    shown_ = on;
    std::vector<Graphic*> graphics;
    gameObject().getComponents(graphics);
    for (Graphic* g : graphics) g->setEnabled(on);
}
