/*
 * Turns the pointer events of one finger into a stick. The press claims the finger, each drag
 * event sets direction, radius and knob, and the release decides on a dash before it clears the
 * rest. Listeners of the value event are fed from the knob's place once a frame, not from the drag
 * events.
 */
#include "game/player/joystick.h"

void Joystick::ConfigJoystick() {
    if (engine::RectTransform* base = backGround.get()) backGroundOriginLocalPostion = base->anchoredPosition;
}

void Joystick::RestJoystick() {
    if (engine::RectTransform* base = backGround.get()) base->anchoredPosition = backGroundOriginLocalPostion;
    if (engine::RectTransform* knob = handle.get()) knob->anchoredPosition = {};
    fingerId = kNoFinger;
}

void Joystick::onPointerDown(const engine::PointerEventData& e) {
    // A second finger cannot take the stick over while one is tracked.
    if (e.pointerId < -1 || IsDraging()) return;
    fingerId = e.pointerId;
    pointerDownPosition = e.position;
    if (engine::RectTransform* base = backGround.get(); base && dynamic) {
        // The base's pivot goes under the finger: shift it by the touch's offset from its pivot.
        engine::Vec2 local;
        if (base->screenPointToLocal(e.position, local)) base->anchoredPosition = base->anchoredPosition + local;
    }
    isDash = false;
    // A new touch has dragged nowhere yet: a tap after a swipe must not dash again.
    radius = 0;
    OnPointerDown.invoke(e.position);
}

void Joystick::onDrag(const engine::PointerEventData& e) {
    if (e.pointerId != fingerId) return;
    direction = e.position - pointerDownPosition;
    radius = std::min(direction.length(), maxRadius);
    // One pixel of drag already gives full speed; a drag of 0.4 pixels gives 0.4.
    speed = std::min(radius, 1.f);
    const engine::Vec2 unit = direction.normalized();
    if (engine::RectTransform* knob = handle.get())
        knob->anchoredPosition = {(activatedAxis & Horizontal) ? unit.x * kKnobDistance : 0,
                                  (activatedAxis & Vertical) ? unit.y * kKnobDistance : 0};
}

void Joystick::onPointerUp(const engine::PointerEventData& e) {
    if (e.pointerId != fingerId) return;
    // The flag outlives the release: it stays set until a dash uses it up or the next press clears
    // it.
    if (radius >= kDashRadius) isDash = true;
    RestJoystick();
    speed = 0;
    direction = {};
    OnPointerUp.invoke(e.position);
}

void Joystick::update() {
    const engine::RectTransform* knob = handle.get();
    // A drag straight to the right puts the knob at 85, so with a maxRadius of 100 listeners get
    // 0.85.
    OnValueChanged.invoke(knob ? knob->anchoredPosition / maxRadius : engine::Vec2{});
}
