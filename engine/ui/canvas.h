#pragma once
// A canvas: the root of a UI tree drawn over the 3D view. Higher sorting orders draw, and take
// pointer input, above lower ones. Its units are pixels of the reference resolution (1080 x 1920
// portrait), scaled to the screen by blending the width and height ratios (`matchWidthOrHeight`:
// 0 follows the width, 1 the height), as a portrait phone game expects.
#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Canvas : public Component {
public:
    int sortingOrder = 0;
    // A canvas inside another canvas draws at its own sorting order only when this is set.
    bool overrideSorting = false;
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    // The camera the canvas is shown through, when one is set (popups); the overlay ignores it.
    Ref<Component> worldCamera;

    static void reflect(Fields<Canvas>& f) {
        f("sortingOrder", &Canvas::sortingOrder)("overrideSorting", &Canvas::overrideSorting)(
            "referenceResolution", &Canvas::referenceResolution)("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    }

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas's own rectangle: the whole screen in canvas units.
    UiNode rootNode() const;
    // Whether this canvas starts a tree of its own (no canvas above it).
    bool isRoot() const;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
