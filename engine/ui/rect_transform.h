#pragma once
// The place and size of a UI object inside its parent's rectangle, a component beside the
// object's Transform (whose local scale still applies, about the pivot):
//   the anchors (0..1 of the parent's rectangle) give a reference area; the pivot (0..1 of the
//   object's own rectangle) sits at `anchoredPosition` from the anchors' point at the pivot;
//   `sizeDelta` is the size added to the anchors' area (the plain size when both anchors meet).
// Units are those of the canvas: pixels of its reference resolution. The Transform's local
// position plays no part in UI layout: UI objects move by their anchored position.
#include "engine/core/component.h"
#include "engine/math/rect.h"
#include "engine/math/vec.h"
#include "engine/core/reflect.h"

namespace engine {

class Canvas;

// Where a laid-out rectangle lies: `rect` in its parent's units, and the mapping of those units
// to screen pixels (screen = unit * scale + offset; origin at the bottom left).
struct UiNode {
    Rect rect;
    Vec2 scale{1, 1};
    Vec2 offset;

    Vec2 toScreen(Vec2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
    Vec2 fromScreen(Vec2 p) const;
    Rect screenRect() const;
};

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    static void reflect(Fields<RectTransform>& f) {
        f("anchorMin", &RectTransform::anchorMin)("anchorMax", &RectTransform::anchorMax)("pivot", &RectTransform::pivot)(
            "anchoredPosition", &RectTransform::anchoredPosition)("sizeDelta", &RectTransform::sizeDelta);
    }

    // For tweens and code that drive one axis.
    float anchoredX() const { return anchoredPosition.x; }
    void setAnchoredX(float x) { anchoredPosition.x = x; }
    float anchoredY() const { return anchoredPosition.y; }
    void setAnchoredY(float y) { anchoredPosition.y = y; }
    Vec2 getAnchoredPosition() const { return anchoredPosition; }
    void setAnchoredPosition(Vec2 p) { anchoredPosition = p; }
    // Stretches over the whole parent.
    void stretch();

    // The laid-out rectangle now, relative to the pivot (x, y of its lower-left corner from the
    // pivot), in canvas units.
    Rect rect() const;
    // In screen pixels, origin at the bottom left; empty when the object is under no canvas.
    Rect screenRect() const;
    Vec2 screenCenter() const { return screenRect().center(); }
    // The canvas this object is drawn on, or null.
    Canvas* canvas() const;
    // How this object is laid out now (walks up to its canvas).
    UiNode node() const;

    // A screen point in this rectangle's units relative to its pivot; false when it is under no
    // canvas or its scale is zero.
    bool screenPointToLocal(Vec2 screen, Vec2& local) const;
};

// The rectangle of a child in `parent`'s units: lays out a rect transform (or passes the parent
// rectangle through for objects without one) and applies the object's local scale about the pivot.
UiNode layoutChild(const UiNode& parent, const Transform& child, const RectTransform* rt);

}  // namespace engine
