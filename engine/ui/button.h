#pragma once
// A button: calls its click listeners when a press and release both land on it, while it is
// interactable.
#include "engine/core/reflect.h"
#include "engine/ui/event.h"
#include "engine/ui/pointer.h"

namespace engine {

class Button : public Component, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
public:
    bool interactable = true;
    Event<> onClick;

    static void reflect(Fields<Button>& f) { f("interactable", &Button::interactable); }

    bool pressed() const { return pressed_; }
    // Calls the listeners as a click would (when interactable and active).
    void click();

    void onPointerDown(const PointerEventData&) override { pressed_ = true; }
    void onPointerUp(const PointerEventData&) override { pressed_ = false; }
    void onPointerClick(const PointerEventData&) override { click(); }
    void onDisable() override { pressed_ = false; }

private:
    bool pressed_ = false;
};

}  // namespace engine
