#pragma once
// The on-screen stick. A press anywhere on its area tracks that finger (the base jumps to the
// touch when `dynamic`); dragging puts the knob on the drag direction; releasing a drag of 90
// pixels or more asks for a dash. Every frame it raises OnValueChanged with the knob's place
// divided by `maxRadius`, so a held stick moves the player each frame even when the finger rests.
#include <algorithm>
#include <climits>

#include "engine/math/vec.h"
#include "engine/ui/event.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"

class Joystick : public engine::Component,
                 public engine::PointerDownHandler,
                 public engine::DragHandler,
                 public engine::PointerUpHandler {
public:
    using Super = engine::Component;
    enum Direction { Horizontal = 1, Vertical = 2 };
    static constexpr int kNoFinger = INT_MIN;
    // A release after a drag at least this long is a dash swipe.
    static constexpr float kDashRadius = 90;
    // The knob's distance from the centre while dragging, whatever the drag length.
    static constexpr float kKnobDistance = 85;

    float maxRadius = 100;
    float speed = 0;
    bool isDash = false;
    float radius = 0;
    int activatedAxis = Horizontal | Vertical;
    engine::Vec2 direction;
    bool dynamic = true;
    engine::Ref<engine::RectTransform> handle;
    engine::Ref<engine::RectTransform> backGround;
    engine::Event<engine::Vec2> OnValueChanged;
    engine::Event<engine::Vec2> OnPointerDown;
    engine::Event<engine::Vec2> OnPointerUp;
    engine::Vec2 backGroundOriginLocalPostion;
    engine::Vec2 pointerDownPosition;
    int fingerId = kNoFinger;

    static void reflect(engine::Fields<Joystick>& f) {
        f("maxRadius", &Joystick::maxRadius)("activatedAxis", &Joystick::activatedAxis)("dynamic", &Joystick::dynamic)(
            "handle", &Joystick::handle)("backGround", &Joystick::backGround);
    }

    bool IsDraging() const { return fingerId != kNoFinger; }
    bool DynamicJoystick() const { return dynamic; }
    void DynamicJoystick(bool on) { dynamic = on; }
    // Remembers where the base rests.
    void ConfigJoystick();
    // Base back to its rest, knob to the centre, no finger tracked.
    void RestJoystick();

    void onPointerDown(const engine::PointerEventData& e) override;
    void onDrag(const engine::PointerEventData& e) override;
    void onPointerUp(const engine::PointerEventData& e) override;

protected:
    void awake() override { ConfigJoystick(); }
    void update() override;
    void onDisable() override { RestJoystick(); }
};
