/*
 * Keeps a slider's value, its listeners and its two rectangles in step. A press or drag becomes a
 * fraction of the slider's screen width, then a value, which is clamped, stored and shown before
 * listeners hear of it.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

float Slider::clampValue(float v) const {
    // Reversed limits are accepted: minValue may exceed maxValue, which makes the value fall from
    // left to right.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = mathf::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    float before = value_;
    setValueWithoutNotify(v);
    // Comparing after clamping means that dragging on past an end notifies no one again.
    if (value_ != before) onValueChanged.invoke(value_);
}

void Slider::setValueWithoutNotify(float v) {
    value_ = clampValue(v);
    refreshVisuals();
}

float Slider::normalizedValue() const {
    return maxValue == minValue ? 0 : mathf::inverseLerp(minValue, maxValue, value_);
}

// With limits 10 and 20, t = 0.25 gives 12.5, which whole numbers round to 13.
void Slider::setNormalizedValue(float t) { setValue(mathf::lerpUnclamped(minValue, maxValue, mathf::clamp01(t))); }

void Slider::refreshVisuals() {
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin = {0, 0};
        fill->anchorMax = {t, 1};
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin = {t, 0};
        handle->anchorMax = {t, 1};
    }
}

void Slider::dragTo(Vec2 screen) {
    if (!interactable) return;
    RectTransform* rt = getComponent<RectTransform>();
    if (!rt) return;
    Rect r = rt->screenRect();
    // Also covers a slider under no canvas, whose screen rectangle is empty.
    if (r.width <= 0) return;
    setNormalizedValue((screen.x - r.x) / r.width);
}

}  // namespace engine
