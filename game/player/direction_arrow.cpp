/*
 * Turns and shows an arrow while the parent joystick is pushed, and hides it on release.
 * onEnable() subscribes to the stick's two events, and onDestroy() unsubscribes with the tokens
 * kept from then.
 */
#include "game/player/direction_arrow.h"

#include <cmath>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/ui/graphic.h"
#include "game/player/joystick.h"

using namespace engine;

void DirectionArrow::onEnable() {
    // Later enables stop here, so the listeners are not added a second time.
    if (std::exchange(wasEnabled_, true)) return;
    Joystick* stick = getComponentInParent<Joystick>();
    if (!stick) {
        log::info(noJoystickLine);
        return;
    }
    joystick_ = stick;
    // The listeners hold this reference instead of a bare pointer, so a call that comes after the
    // arrow is gone does nothing.
    Ref<DirectionArrow> self(this);
    pointerUpToken_ = stick->OnPointerUp.addListener([self](Vec2) {
        if (DirectionArrow* a = self.get()) a->SetShown(false);
    });
    valueChangedToken_ = stick->OnValueChanged.addListener([self](Vec2 position) {
        if (DirectionArrow* a = self.get()) a->UpdateDirectionArrow(position);
    });
    SetShown(false);
}

void DirectionArrow::onDestroy() {
    if (Joystick* stick = joystick_.get()) {
        stick->OnPointerUp.removeListener(pointerUpToken_);
        stick->OnValueChanged.removeListener(valueChangedToken_);
    }
}

float DirectionArrow::HeadingDegrees(Vec2 position) {
    float lengths = position.length();  // times |(1, 0)|
    float angle = 0;
    if (lengths >= 1e-15f) {
        // Rounding could push the quotient just past 1, where acos gives NaN.
        float cosine = std::clamp(position.x / lengths, -1.f, 1.f);
        angle = std::acos(cosine) * mathf::kRad2Deg;
    }
    // acos only covers 0 to 180, so y supplies the sign: (0, 1) gives 90, (0, -1) gives -90 and
    // (-1, 0) gives -180.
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
