#pragma once
// The UI of a world: lays out every canvas, keeps the list of graphics in drawing order (lower
// sorting orders first, then depth first through each tree), finds the topmost raycast target
// under a point, and turns the frame's pointer events and scripted clicks into pointer calls
// on UI components.
#include <string_view>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/system.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Canvas;
class Graphic;

struct UiDrawItem {
    Graphic* graphic = nullptr;
    Rect screen;            // pixels, origin bottom left
    float pixelScale = 1;   // screen pixels per canvas unit here (font sizes are in canvas units)
    int sortingOrder = 0;
    uint32_t sequence = 0;  // place in the depth-first walk
};

class UiSystem : public System {
public:
    static constexpr SystemOrder order = SystemOrder::Ui;
    // Scripted clicks press and release with this pointer id, apart from real pointers.
    static constexpr int kScriptPointer = 1000;

    using System::System;

    void onInput() override;
    // Destroys happen at the end of the frame: the draw list must not outlive them.
    void onEndOfFrame() override { items_.clear(); }
    void onSceneUnloaded() override {
        items_.clear();
        pointers_.clear();
    }

    // Lays out every active canvas now; `drawList` holds the result until the end of the frame.
    void layout();
    const std::vector<UiDrawItem>& drawList() const { return items_; }
    // The topmost raycast target under a screen point after the last layout, or null.
    Graphic* raycast(Vec2 screen) const;

    // Presses and releases the centre of the UI object at `path`; false (with a warning) when
    // there is no active UI object there.
    bool clickPath(std::string_view path);

    void addCanvas(Canvas* c);
    void removeCanvas(Canvas* c);

private:
    struct PointerState {
        int id = 0;
        bool held = false;
        Vec2 pressPosition, last;
        Ref<GameObject> press, drag;
    };
    void visit(const Transform& t, const UiNode& node, int order);
    void handle(const PointerEvent& e);
    PointerState& state(int id);

    std::vector<Canvas*> canvases_;
    std::vector<UiDrawItem> items_;
    std::vector<PointerState> pointers_;
    uint32_t sequence_ = 0;
};

// Registers the UI component classes with the class registry.
void registerUiTypes();

}  // namespace engine
