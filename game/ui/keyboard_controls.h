#pragma once
// Hardware keys on the HUD. Arrows or WASD steer through the joystick's own pointer handlers, as
// a finger of their own pressing the stick's area and dragging would: the first key starts play
// and every rule of the stick holds. Space is the dash swipe, a drag past the dash radius
// released at once, in the keys' last direction. Escape opens the settings panel as its button
// does, and closes it again when it is open. The keys leave the stick alone while a real finger holds it, and do nothing while its
// touch area is hidden.
#include "engine/core/reflect.h"
#include "engine/math/vec.h"
#include "game/player/joystick.h"

class KeyboardControls : public engine::Component {
public:
    using Super = engine::Component;
    // The keys' finger: the lowest id the stick accepts, apart from the mouse and touches.
    static constexpr int kKeyFinger = -1;
    // Steering drags stay inside the dash radius, so lifting the keys never dashes.
    static constexpr float kSteerDrag = 60;
    static constexpr float kSwipeDrag = Joystick::kDashRadius + 10;

    static void reflect(engine::Fields<KeyboardControls>&) {}

protected:
    void update() override;
    void onDisable() override;

private:
    void toggleSettings();
    Joystick* stick() const;
    engine::Vec2 keyDirection() const;
    void press(Joystick& stick);
    void drag(Joystick& stick, engine::Vec2 offset);
    void release(Joystick& stick);

    bool held_ = false;
    engine::Vec2 pressAt_;
    engine::Vec2 dragged_;         // the offset of the last drag
    engine::Vec2 lastDirection_{0, 1};  // where a swipe goes with no key held
};
