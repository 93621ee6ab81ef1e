#include "game/ui/keyboard_controls.h"

#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/ui_controller.h"

namespace {

bool held(const engine::Input& in, const char* a, const char* b) { return in.key(a) || in.key(b); }

}  // namespace

Joystick* KeyboardControls::stick() const {
    const UIController* ui = getComponent<UIController>();
    engine::GameObject* o = ui ? ui->joystick.get() : nullptr;
    // The HUD's joystick field may name the stick's area or a part of it (its base, hidden between
    // levels while the area already takes touches): the keys work wherever a touch would.
    Joystick* s = o ? o->getComponentInParent<Joystick>() : nullptr;
    return s && s->enabled() && s->gameObject().activeInHierarchy() ? s : nullptr;
}

engine::Vec2 KeyboardControls::keyDirection() const {
    const engine::Input& in = world().input();
    engine::Vec2 d;
    if (held(in, "left", "a")) d.x -= 1;
    if (held(in, "right", "d")) d.x += 1;
    if (held(in, "down", "s")) d.y -= 1;
    if (held(in, "up", "w")) d.y += 1;
    return d.normalized();
}

void KeyboardControls::press(Joystick& s) {
    const auto* area = s.getComponent<engine::RectTransform>();
    pressAt_ = area ? area->screenCenter() : engine::Vec2{};
    engine::PointerEventData e;
    e.pointerId = kKeyFinger;
    e.position = e.pressPosition = pressAt_;
    s.onPointerDown(e);
    held_ = s.fingerId == kKeyFinger;
    dragged_ = {};
}

void KeyboardControls::drag(Joystick& s, engine::Vec2 offset) {
    engine::PointerEventData e;
    e.pointerId = kKeyFinger;
    e.pressPosition = pressAt_;
    e.position = pressAt_ + offset;
    e.delta = offset - dragged_;
    s.onDrag(e);
    dragged_ = offset;
}

void KeyboardControls::release(Joystick& s) {
    engine::PointerEventData e;
    e.pointerId = kKeyFinger;
    e.pressPosition = pressAt_;
    e.position = pressAt_ + dragged_;
    s.onPointerUp(e);
    held_ = false;
}

void KeyboardControls::toggleSettings() {
    UIController* ui = getComponent<UIController>();
    if (!ui) return;
    if (engine::GameObject* panel = ui->panelSetting.get(); panel && panel->activeSelf()) {
        panel->setActive(false);
        return;
    }
    if (ui->btnSetting) ui->btnSetting->click();
}

void KeyboardControls::update() {
    const engine::Input& in = world().input();
    if (in.keyDown("escape")) toggleSettings();

    Joystick* s = stick();
    // The stick was hidden, reset or never ours: whatever held it, the keys hold nothing now.
    if (!s || s->fingerId != kKeyFinger) held_ = false;
    if (!s) return;
    const engine::Vec2 direction = keyDirection();
    if (direction.x != 0 || direction.y != 0) lastDirection_ = direction;
    const bool free = held_ || !s->IsDraging();

    if (in.keyDown("space") && free) {
        if (!held_) press(*s);
        drag(*s, lastDirection_ * kSwipeDrag);
        release(*s);
        return;  // held keys press again on the next frame, as a finger after a swipe would
    }
    if (direction.x != 0 || direction.y != 0) {
        if (!held_ && free) press(*s);
        const engine::Vec2 offset = direction * kSteerDrag;
        if (held_ && (offset.x != dragged_.x || offset.y != dragged_.y)) drag(*s, offset);
    } else if (held_) {
        release(*s);
    }
}

void KeyboardControls::onDisable() {
    if (Joystick* s = held_ ? stick() : nullptr; s && s->fingerId == kKeyFinger) release(*s);
    held_ = false;
}
