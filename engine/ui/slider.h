#pragma once
// A slider: a value between a minimum and a maximum shown by a fill rectangle (stretched from
// the left to the value) and a handle; dragging it sets the value while it is interactable.
#include "engine/core/reflect.h"
#include "engine/ui/event.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Slider : public Component, public PointerDownHandler, public DragHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Event<float> onValueChanged;

    static void reflect(Fields<Slider>& f) {
        f("minValue", &Slider::minValue)("maxValue", &Slider::maxValue)("wholeNumbers", &Slider::wholeNumbers)(
            "interactable", &Slider::interactable)("value", &Slider::value_)("fillRect", &Slider::fillRect)(
            "handleRect", &Slider::handleRect);
    }

    float value() const { return value_; }
    // Clamps (and rounds, with whole numbers), moves the fill and handle, and tells the listeners
    // when the value changed.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float t);

    void awake() override { setValueWithoutNotify(value_); }
    void onPointerDown(const PointerEventData& e) override { dragTo(e.position); }
    void onDrag(const PointerEventData& e) override { dragTo(e.position); }

private:
    float clampValue(float v) const;
    void refreshVisuals();
    void dragTo(Vec2 screen);
    float value_ = 0;
};

}  // namespace engine
