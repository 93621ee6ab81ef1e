#pragma once
// The joystick's direction arrow: it points where the stick is pushed and hides when the stick
// is let go. It only works under an on-screen joystick, beside which it lives.
#include <cstdint>

#include "engine/core/reflect.h"

class Joystick;

class DirectionArrow : public engine::Component {
public:
    static constexpr const char* noJoystickLine =
        "The directional arrow is an optional part of the joystick and it relies on the instance of the joystick!";

    void onEnable() override;
    void onDestroy() override;

    // Turns the arrow towards the stick's `position`; a centred stick changes nothing.
    void UpdateDirectionArrow(engine::Vec2 position);
    // The arrow's heading in degrees for a stick position: the angle from (1, 0), negative
    // below the horizontal.
    static float HeadingDegrees(engine::Vec2 position);

    bool shown() const { return shown_; }

private:
    engine::Ref<Joystick> joystick_;
    uint32_t pointerUpToken_ = 0, valueChangedToken_ = 0;
    bool wasEnabled_ = false;
    bool shown_ = true;
    void SetShown(bool on);
};
